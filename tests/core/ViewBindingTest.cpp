// Name bindings served as requested types, typed values, and the text button's enable tint.
#include <gtest/gtest.h>

#include "core/view/TextButton.h"
#include "core/view/UIViewBase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// A component class template: its name in a message keeps its template arguments whole.
template <class T>
class Tagged : public MonoBehaviour {
 public:
  // Returns the bare name without arguments, so the "Tagged<engine::Text>" expected in a message
  // further down cannot come from here.
  std::string_view TypeName() const override { return "Tagged"; }
};

class ViewBindingTest : public testing_support::PlayerFixture {
 protected:
  ViewBindingTest() {
    view_ = GameObject::CreateWithRect("View")->AddComponent<UIViewBase>();
    label_ = GameObject::CreateWithRect("Label");
    text_ = label_->AddComponent<Text>();
    sprite_ = Sprite::Create(Texture2D::whiteTexture(), {0, 0, 4, 4}, {0.5f, 0.5f});
    mesh_ = std::make_shared<Mesh>("Quad");
    // The list holds the awkward cases on purpose: "Label" twice with different objects, a binding
    // with no object, and a component bound directly next to the object that carries it.
    view_->ObjList = {{"Label", label_},
                      {"Icon", sprite_},
                      {"TextComponent", text_},
                      {"Shape", mesh_},
                      {"Label", GameObject::Create("Second")},
                      {"Nothing", BoundObject()}};
  }
  // Counts since the last Clear, so a test clears the log before it checks that a step is silent.
  int Errors() const { return log_.CountOfType(LogType::Error); }
  UIViewBase* view_;
  GameObject* label_;
  Text* text_;
  // The fixture shares ownership of the sprite and mesh, so the raw pointers compared in the tests
  // stay valid for the whole test.
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace

TEST_F(ViewBindingTest, FirstBindingOfANameWinsAndTheDuplicateIsReportedOnFirstLookup) {
  EXPECT_EQ(Errors(), 0);  // nothing is built before a lookup
  // The first lookup builds the dictionary. The object named "Second" under the same name is left
  // out, and its name is reported once.
  EXPECT_EQ(view_->GetCommon<GameObject>("Label"), label_);
  EXPECT_EQ(log_.Count("ViewObj有重复的Name:Label"), 1);
  view_->GetCommon<GameObject>("Label");
  EXPECT_EQ(log_.Count("ViewObj有重复的Name:Label"), 1);  // built once
}

TEST_F(ViewBindingTest, TypeCasesServeTransformsObjectsAssetsAndComponents) {
  EXPECT_EQ(view_->GetCommon<Transform>("Label"), label_->transform());
  EXPECT_EQ(view_->GetCommon<RectTransform>("Label"), label_->rectTransform());
  EXPECT_EQ(view_->GetCommon<Sprite>("Icon"), sprite_.get());
  EXPECT_EQ(view_->GetCommon<Mesh>("Shape"), mesh_.get());
  // "Label" is bound as a GameObject, so a component type is looked up on that object.
  EXPECT_EQ(view_->GetCommon<Text>("Label"), text_);
  EXPECT_EQ(view_->GetCommon<GameObject>("Nothing"), nullptr);  // a null binding is null, not an error
  // Drops the duplicate report that the first lookup wrote, so the error count below covers only
  // the lookup for Image.
  log_.Clear();
  EXPECT_EQ(view_->GetCommon<Image>("Label"), nullptr);  // the object has no image: null, silently
  EXPECT_EQ(Errors(), 0);

  struct Bad {
    const char* name;
    // Results of different types are cast to void pointers so that all cases fit one table; only
    // null or not null matters here.
    std::function<void*()> get;
    const char* type;
  };
  // Pairs that must be refused with a report. A component bound directly does not serve its
  // object's transform, and an asset does not serve a GameObject. "Nothing" as a Transform is an
  // error, although as a GameObject it was a silent null.
  const Bad bad[] = {
      {"Icon", [&] { return static_cast<void*>(view_->GetCommon<Text>("Icon")); }, "Text"},
      {"TextComponent", [&] { return static_cast<void*>(view_->GetCommon<Transform>("TextComponent")); }, "Transform"},
      {"Icon", [&] { return static_cast<void*>(view_->GetCommon<GameObject>("Icon")); }, "GameObject"},
      {"Label", [&] { return static_cast<void*>(view_->GetCommon<Sprite>("Label")); }, "Sprite"},
      {"Nothing", [&] { return static_cast<void*>(view_->GetCommon<Transform>("Nothing")); }, "Transform"},
      {"Label", [&] { return static_cast<void*>(view_->GetCommon<Mesh>("Label")); }, "Mesh"},
      {"Icon", [&] { return static_cast<void*>(view_->GetCommon<Tagged<engine::Text>>("Icon")); },
       "Tagged<engine::Text>"},
  };
  for (const auto& b : bad) {
    // Cleared for each case, so a message left by an earlier one cannot satisfy the check.
    log_.Clear();
    EXPECT_EQ(b.get(), nullptr) << b.name << " as " << b.type;
    EXPECT_TRUE(log_.Contains(std::string("强制转换错误,name:") + b.name + "| type:" + b.type)) << log_.Dump();
  }
}

TEST_F(ViewBindingTest, UnboundNamesAndLaterChanges) {
  // This query is the first access, so it fixes the dictionary's content before the list is
  // changed below. Asking whether a name exists does not log, while GetCommon with the same name
  // does.
  EXPECT_FALSE(view_->IsObjExsit("Missing"));
  EXPECT_EQ(log_.Count("没有绑定此物体"), 0);
  EXPECT_EQ(view_->GetCommon<GameObject>("Missing"), nullptr);
  EXPECT_TRUE(log_.Contains("没有绑定此物体:[Missing]"));
  // The dictionary is kept: list changes are not seen, dictionary additions are.
  auto* late = GameObject::Create("Late");
  view_->ObjList.push_back({"Late", late});
  EXPECT_FALSE(view_->IsObjExsit("Late"));
  // Writes to the dictionary that the lookups use, so the entry is found at once without a
  // rebuild.
  view_->GetObjDict().emplace("Late", late);
  EXPECT_EQ(view_->GetCommon<GameObject>("Late"), late);
  // A bound object destroyed later reads as null, never as a dangling pointer.
  Object::DestroyImmediate(label_);
  log_.Clear();
  EXPECT_EQ(view_->GetCommon<Transform>("Label"), nullptr);
  // The name is still in the dictionary, so a destroyed object gives the conversion error of a
  // null binding and not the message for an unbound name.
  EXPECT_TRUE(log_.Contains("强制转换错误,name:Label| type:Transform"));
}

TEST_F(ViewBindingTest, ValueViewParsesTypedValues) {
  auto* values = GameObject::Create("Values")->AddComponent<ValueViewBase>();
  // Builds one entry from a name and its text; the text is parsed only when a typed getter asks
  // for it.
  auto item = [](const char* n, const char* v) {
    ViewValueItem i;
    i.Name = n;
    i.Val = v;
    return i;
  };
  // "count" appears twice, and the first entry wins: the result is -42 and not 7. The blanks
  // around it are accepted by the integer parser.
  values->ObjList = {item("count", " -42 "), item("trailing", "12ab"), item("ratio", "-1.5e2"), item("flag", "true"),
                     item("one", "1"),       item("upper", "True"),    item("title", "加载"),   item("count", "7")};
  EXPECT_EQ(values->Getint("count"), -42);
  EXPECT_EQ(log_.Count("ViewObj有重复的Name:count"), 1);
  log_.Clear();
  // "12ab" is refused as a whole; the leading 12 is not used.
  EXPECT_EQ(values->Getint("trailing"), 0);
  EXPECT_EQ(Errors(), 0);  // a value that does not parse is 0, silently
  EXPECT_FLOAT_EQ(values->Getfloat("ratio"), -150);
  EXPECT_TRUE(values->Getbool("flag"));
  EXPECT_TRUE(values->Getbool("one"));
  // Only the forms "true" and "1" are shown to count as true; the comparison is case-sensitive, so
  // "True" reads as false.
  EXPECT_FALSE(values->Getbool("upper"));
  EXPECT_EQ(values->Getstring("title"), "加载");
  EXPECT_EQ(Errors(), 0);
  EXPECT_EQ(values->Getint("missing"), 0);
  EXPECT_EQ(values->Getfloat("missing"), 0);
  EXPECT_EQ(values->Getstring("missing"), "");
  EXPECT_FALSE(values->Getbool("missing"));
  // Four getters asked for the same missing name, and each call reports it, with no suppression of
  // repeats.
  EXPECT_EQ(log_.Count("没有绑定此物体:[missing]"), 4);

  int i = 0;
  // One past the largest 32-bit value, so it must be refused and not wrap round. The smallest
  // value, -2147483648, still fits.
  EXPECT_FALSE(ValueViewBase::TryParseInt("2147483648", i));
  EXPECT_TRUE(ValueViewBase::TryParseInt("-2147483648", i));
  EXPECT_EQ(i, -2147483648);
  EXPECT_FALSE(ValueViewBase::TryParseInt("", i));
  EXPECT_FALSE(ValueViewBase::TryParseInt("1.0", i));
  float f = 0;
  // A comma is accepted as a thousands separator, so "1,000.5" is 1000.5, while a second decimal
  // point is refused.
  EXPECT_TRUE(ValueViewBase::TryParseFloat("1,000.5", f));
  EXPECT_FLOAT_EQ(f, 1000.5f);
  EXPECT_FALSE(ValueViewBase::TryParseFloat("1.2.3", f));
}

TEST_F(ViewBindingTest, TextButtonEnableSwitchTintsItsImage) {
  auto* go = GameObject::CreateWithRect("Button");
  auto* image = go->AddComponent<Image>();
  auto* button = go->AddComponent<TextButton>();
  button->SetTargetGraphic(image);
  // An all-zero colour means "use the default": grey for disabling here, and white for enabling
  // below.
  button->SetEnabledWithColor(false, {0, 0, 0, 0});
  EXPECT_FALSE(button->enabled());
  EXPECT_EQ(image->color(), Color(0.5f, 0.5f, 0.5f, 1));
  button->SetEnabledWithColor(true, {0, 0, 0, 0});
  EXPECT_TRUE(button->enabled());
  EXPECT_EQ(image->color(), Color::white());
  // A colour that is not zero is applied as given, in place of the grey.
  button->SetEnabledWithColor(false, {1, 0, 0, 1});
  EXPECT_EQ(image->color(), Color::red());
  button->SetEnabledWithColor(true, {0, 0, 0, 1e-6f});  // below the tolerance: zero
  EXPECT_EQ(image->color(), Color::white());

  // Without a target image only the enabled flag changes.
  auto* bare = GameObject::CreateWithRect("Bare")->AddComponent<TextButton>();
  // With no target graphic set, the tint step has nothing to colour and must be skipped without
  // failing.
  bare->SetEnabledWithColor(false, {});
  EXPECT_FALSE(bare->enabled());
  int clicks = 0;
  bare->onClick.AddListener([&] { ++clicks; });
  bare->Press();
  EXPECT_EQ(clicks, 0);  // disabled: no clicks
  bare->SetEnabled(true);
  // The same listener now fires, so the silent press before came from the disabled state and not
  // from a missing registration.
  bare->Press();
  EXPECT_EQ(clicks, 1);
}
