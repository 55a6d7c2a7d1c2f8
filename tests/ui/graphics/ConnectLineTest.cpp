// The connecting lines and the Bézier test graphic through a recording fake of the line
// library: control points and reach, the straight-line case, and rebuilds only on a move.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MeshFixture.h"
#include "ui/graphics/BezierTest.h"
#include "ui/graphics/ConnectLine.h"
#include "ui/graphics/ConnectSpriteLine.h"

using namespace engine;
using namespace mesh_test;

namespace {

// Records what the line graphics ask their line library to draw, in place of drawing it. Draw()
// gives a line its end points, UpdateGeometry() or a frame builds the mesh, and the build passes
// its points, width and colour to the drawer, which appends one Call for each request. The tests
// then compare those entries, so they check the choice of points and of drawing method, not the
// vertices of a curve. Entries pile up across builds, so a test either clears `calls` first or
// picks an entry by its index.
struct Call {
  std::string kind;
  Vector3 start, end, ctrl1, ctrl2;
  float width = 0;
  Color32 color;
  float smoothness = 0;
  // Not owned, kept only to compare its address with the sprite of the component.
  const Sprite* sprite = nullptr;
  UICurveDirection direction = UICurveDirection::XAxis;
};

class RecordingDrawer : public UILineDrawer {
 public:
  void DrawLine(VertexHelper&, Vector3 start, Vector3 end, float width, Color32 color) const override {
    // The list ends at the colour; smoothness, sprite and direction keep the defaults of Call.
    calls.push_back({"line", start, end, {}, {}, width, color});
  }
  void DrawCurve(VertexHelper&, Vector3 start, Vector3 end, Vector3 c1, Vector3 c2, float width, Color32 color,
                 float smoothness, UICurveDirection direction) const override {
    // The nullptr fills the place of the sprite, since the initialisers follow the order of the
    // fields.
    calls.push_back({"curve", start, end, c1, c2, width, color, smoothness, nullptr, direction});
  }
  void DrawSpriteCurve(VertexHelper&, Vector3 start, Vector3 end, Vector3 c1, Vector3 c2, float width, Color32 color,
                       float smoothness, const Sprite* sprite, UICurveDirection direction) const override {
    calls.push_back({"sprite curve", start, end, c1, c2, width, color, smoothness, sprite, direction});
  }
  // Mutable because the drawing methods are const in the interface and still have to record.
  mutable std::vector<Call> calls;
};

void ExpectNear(Vector3 got, Vector3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

class ConnectLineTest : public MeshFixture {
 protected:
  ConnectLineTest() {
    line_ = MakeBox("Line", canvas_, {0, 0}, {100, 100})->AddComponent<ConnectLine>();
    line_->SetLineDrawer(&drawer_);
  }
  RecordingDrawer drawer_;
  ConnectLine* line_;
};

}  // namespace

TEST_F(ConnectLineTest, ReachTable) {
  const Vector3 start{0, 0, 0}, end{300, -10, 0};
  // The reach is distance / mid, capped by the extent along the line's axis. Here d is about
  // 300.17 and d / 2.71 about 110.8: top to down caps it at the height 10, left to right keeps
  // 110.8, and with mid 1 the 300.17 is cut to the width 300. Control point 1 goes that far from
  // the start towards the end, control point 2 from the end towards the start.
  const float d = (start - end).magnitude();
  const struct {
    const char* what;
    ConnectLine::ELineType type;
    float mid;
    Vector3 ctrl1, ctrl2;
  } cases[] = {
      {"top to down: the height difference caps the reach",
       ConnectLine::ELineType::TopToDown,
       2.71f,
       {0, -10, 0},
       {300, 0, 0}},
      {"left to right: distance over mid",
       ConnectLine::ELineType::LeftToRight,
       2.71f,
       {d / 2.71f, 0, 0},
       {300 - d / 2.71f, -10, 0}},
      {"left to right: a smaller mid reaches the width",
       ConnectLine::ELineType::LeftToRight,
       1.0f,
       {300, 0, 0},
       {0, -10, 0}},
      {"mid 0 takes the axis limit", ConnectLine::ELineType::LeftToRight, 0, {300, 0, 0}, {0, -10, 0}},
      {"negative mid too", ConnectLine::ELineType::TopToDown, -3, {0, -10, 0}, {300, 0, 0}},
  };
  for (const auto& c : cases) {
    line_->Type = c.type;
    line_->mid = c.mid;
    line_->Draw({1, 1, 0}, {2, 2, 0});  // move away so the next Draw counts
    line_->Draw(start, end);
    // Drops the entry of the case before, so that the count of 1 belongs to this build.
    drawer_.calls.clear();
    line_->UpdateGeometry();
    ASSERT_EQ(drawer_.calls.size(), 1u) << c.what;
    const Call& call = drawer_.calls[0];
    EXPECT_EQ(call.kind, "curve") << c.what;
    ExpectNear(call.ctrl1, c.ctrl1, c.what);
    ExpectNear(call.ctrl2, c.ctrl2, c.what);
    ExpectNear(call.start, start, c.what);
    ExpectNear(call.end, end, c.what);
  }
}

TEST_F(ConnectLineTest, VerticallyAlignedEndsDrawAStraightLine) {
  line_->SetColor(Color(1, 0, 0, 1));
  line_->Draw({0, 100, 0}, {0, -100, 0});
  line_->UpdateGeometry();
  ASSERT_EQ(drawer_.calls.size(), 1u);
  EXPECT_EQ(drawer_.calls[0].kind, "line");
  EXPECT_EQ(drawer_.calls[0].width, 5);
  EXPECT_EQ(drawer_.calls[0].color, Color32(255, 0, 0, 255));

  // The sprite line has no straight case.
  auto* sprite = line_->gameObject()->transform()->parent()->gameObject();
  // `sprite` holds the line's parent object, not a sprite; the new box becomes a sibling of the
  // line.
  auto* curve = MakeBox("Sprite", sprite, {0, 0}, {100, 100})->AddComponent<ConnectSpriteLine>();
  curve->SetLineDrawer(&drawer_);
  curve->mSprite = MakeSprite({0, 0, 16, 8});
  curve->Draw({0, 100, 0}, {0, -100, 0});
  // Removes the straight line recorded above, leaving only the sprite curve to count.
  drawer_.calls.clear();
  curve->UpdateGeometry();
  ASSERT_EQ(drawer_.calls.size(), 1u);
  const Call& call = drawer_.calls[0];
  EXPECT_EQ(call.kind, "sprite curve");
  // The ends are 200 apart and mid is left at its default, so the reach is about 73.8, below the
  // height of 200, and the control points lie at y = 26.2 and -26.2.
  const float r = 200 / 2.71f;
  ExpectNear(call.ctrl1, {0, 100 - r, 0}, "control point 1");
  ExpectNear(call.ctrl2, {0, -100 + r, 0}, "control point 2");
  EXPECT_EQ(call.sprite, curve->mSprite.get());
  EXPECT_EQ(call.smoothness, 14);
  EXPECT_EQ(call.direction, UICurveDirection::YAxis);
  EXPECT_EQ(curve->mainTexture(), texture_);
  curve->mSprite = nullptr;
  EXPECT_EQ(curve->mainTexture(), Texture2D::whiteTexture());
}

TEST_F(ConnectLineTest, DrawWithTheSamePointsRebuildsNothing) {
  line_->Draw({-40, 30, 0}, {40, -30, 0});
  Frames(1);
  ASSERT_EQ(drawer_.calls.size(), 1u);
  // Floats near 30 are about 0.0000019 apart, so this literal rounds to the neighbour of -30 and
  // not to -30 itself: an exact comparison would see a move and rebuild.
  line_->Draw({-40, 30, 0}, {40, -30.000001f, 0});
  EXPECT_FALSE(line_->verticesDirty());
  Frames(1);
  EXPECT_EQ(drawer_.calls.size(), 1u) << "no second rebuild";
  line_->Draw({-40, 30, 0}, {40, -20, 0});
  Frames(1);
  EXPECT_EQ(drawer_.calls.size(), 2u);
}

TEST_F(ConnectLineTest, BezierTestReachIsSignedAndMovesTheMarkers) {
  // The fixture's line shares the drawer; while active it could add its own calls to the counts
  // below.
  line_->gameObject()->SetActive(false);
  auto* go = MakeBox("Bezier", canvas_, {0, 0}, {200, 100});
  auto* bezier = go->AddComponent<BezierTest>();
  bezier->SetLineDrawer(&drawer_);
  auto marker = [&](const char* name, Vector2 pos) { return MakeBox(name, go, pos, {4, 4})->rectTransform(); };
  bezier->StartPos = marker("Start", {0, -40});
  bezier->EndPos = marker("End", {100, 40});
  bezier->Ctrl1 = marker("C1", {0, 0});
  bezier->Ctrl2 = marker("C2", {0, 0});
  bezier->xOffset = 7;
  bezier->Color = Color(0, 1, 0, 1);
  Frames(1);
  ASSERT_EQ(drawer_.calls.size(), 1u);
  // Valid only until the next recorded call, which may move the vector's storage; the horizontal
  // part below indexes `calls` afresh.
  const Call& call = drawer_.calls[0];
  // S = (25, -40), E = (75, 40): the start lies below, so the reach is -80 and the control
  // points cross: control point 1 at the end's height, control point 2 at the start's.
  ExpectNear(call.start, {25, -40, 0}, "S");
  ExpectNear(call.end, {75, 40, 0}, "E");
  // x is 25 + 7 and 75 - 7, from xOffset; y is -40 - (-80) = 40 and 40 + (-80) = -40.
  ExpectNear(call.ctrl1, {32, 40, 0}, "control point 1");
  ExpectNear(call.ctrl2, {68, -40, 0}, "control point 2");
  EXPECT_EQ(call.color, Color32(0, 255, 0, 255));
  EXPECT_EQ(call.width, 20);
  ExpectNear(bezier->Ctrl1->localPosition(), call.ctrl1, "marker 1 moved");
  ExpectNear(bezier->Ctrl2->localPosition(), call.ctrl2, "marker 2 moved");
  EXPECT_FALSE(bezier->verticesDirty()) << "moving the markers inside the rebuild";
  Frames(1);
  EXPECT_EQ(drawer_.calls.size(), 1u) << "moving the markers asks for no further rebuild";
  Frames(1);
  EXPECT_EQ(drawer_.calls.size(), 1u) << "moving the markers asks for no further rebuild";

  bezier->IsV = false;
  // The frames above ended with clean vertices, so the rebuild for the other direction is asked
  // for here.
  bezier->SetVerticesDirty();
  Frames(1);
  ASSERT_EQ(drawer_.calls.size(), 2u);
  // Horizontal: reach = min(|S - E| / 5, 50) = 18.87; y offsets by +7 / -7 since S.y < E.y.
  const float reach = Vector3::Distance({25, -40, 0}, {75, 40, 0}) / 5;
  ExpectNear(drawer_.calls[1].ctrl1, {25 + reach, -33, 0}, "horizontal control point 1");
  ExpectNear(drawer_.calls[1].ctrl2, {75 - reach, 33, 0}, "horizontal control point 2");
}

TEST_F(ConnectLineTest, BezierTestWithAMissingReferenceDrawsNothingAndLogsOnce) {
  line_->gameObject()->SetActive(false);
  auto* bezier = MakeBox("Bezier", canvas_, {0, 0}, {200, 100})->AddComponent<BezierTest>();
  bezier->SetLineDrawer(&drawer_);
  bezier->UpdateGeometry();
  // The second build meets the same missing references, which is what puts the single log entry to
  // the test.
  bezier->UpdateGeometry();
  EXPECT_TRUE(drawer_.calls.empty());
  EXPECT_TRUE(bezier->meshVertices().empty());
  EXPECT_EQ(log_.Count("BezierTest: StartPos, EndPos, Ctrl1 and Ctrl2 must all be set"), 1) << log_.Dump();
}
