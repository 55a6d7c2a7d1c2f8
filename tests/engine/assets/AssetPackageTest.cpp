// The asset package stand-in: catalog records, one load per frame by priority, handles shared
// between copies, release, and refused paths.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Resources.h"
#include "engine/assets/AssetPackage.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Prefab.h"
#include "support/PlayerFixture.h"

namespace {
using engine::AssetHandle;
using engine::AssetPackage;
using engine::EOperationStatus;

using AssetPackageTest = testing_support::PlayerFixture;

// The records come back in the order the catalog lists them, which lets the test address each one
// by index.
TEST_F(AssetPackageTest, RecordsByTagInCatalogOrder) {
  auto lobby = AssetPackage::Current().GetAssetInfos("lobby");
  // Fatal on a mismatch, since the checks below index up to 2 and would read past the end of a
  // shorter list.
  ASSERT_EQ(lobby.size(), 3u);
  EXPECT_EQ(lobby[0].Address, "notice");
  EXPECT_EQ(lobby[1].AssetType, "Texture2D");
  EXPECT_EQ(lobby[2].AssetPath, "Prefabs/Badge.prefab.json");
}

// Both loads are queued before any frame runs, so priority decides rather than request order:
// "Badge" at 3 finishes in the first frame although "notice" at 0 was asked for earlier, and
// "notice" follows in the second.
TEST_F(AssetPackageTest, OneLoadPerFrameHighestPriorityFirst) {
  AssetPackage& package = AssetPackage::Current();
  AssetHandle notice = package.LoadAssetAsync("notice", 0);
  AssetHandle prefab = package.LoadAssetAsync("Badge", 3);
  AssetHandle copy = prefab;
  EXPECT_EQ(notice.Status(), EOperationStatus::Processing);
  Frames(1);
  EXPECT_TRUE(prefab.IsDone());
  EXPECT_FALSE(notice.IsDone());
  EXPECT_TRUE(copy.IsDone());  // copies share the load
  Frames(1);
  EXPECT_EQ(notice.Status(), EOperationStatus::Succeed);
  EXPECT_FLOAT_EQ(notice.Progress(), 1.0f);

  auto document = prefab.AssetObject<engine::Prefab>();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(prefab.AssetObject<engine::TextAsset>(), nullptr);  // another type reads as none
  engine::GameObject* badge = engine::Instantiate(*document);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->layer(), 5);

  // Releasing through one copy ends the load for all of them. The handle that was not released
  // turns invalid too, reads no asset and reports None instead of its earlier success.
  copy.Release();
  EXPECT_FALSE(prefab.IsValid());
  EXPECT_EQ(prefab.AssetObject<engine::Prefab>(), nullptr);
  EXPECT_EQ(prefab.Status(), EOperationStatus::None);
}

// The release comes before the first frame, while the request is still waiting, so it has to leave
// the queue without being loaded.
TEST_F(AssetPackageTest, ReleasedWaitingLoadNeverRuns) {
  AssetPackage& package = AssetPackage::Current();
  AssetHandle handle = package.LoadAssetAsync("tips");
  handle.Release();
  Frames(1);
  EXPECT_EQ(package.pendingLoadCount(), 0u);
  EXPECT_FALSE(handle.IsDone());
}

TEST_F(AssetPackageTest, BadRecordsAndPathsAreRefused) {
  testing_support::TempDir package;
  std::filesystem::create_directories(package.path() / "Bundles");
  // This file really exists one level above Bundles, so the "escape" record would reach it if its
  // path were followed. The refusal therefore has to come from the path rule and not from a
  // missing file.
  std::ofstream(package.path() / "secret.txt") << "outside";
  std::ofstream(package.path() / "Bundles" / "odd.bin") << "x";
  // A folder with a file-like name: its path is well formed and its type is known, so it is
  // refused only when the load looks for a file.
  std::filesystem::create_directories(package.path() / "Bundles" / "folder.txt");
  // Each stream is a temporary that closes at the end of its statement, so the catalog is fully
  // written before the package is used. Only the record with a number as its location is dropped
  // on reading; the other four stay listed and fail when loaded.
  std::ofstream(package.path() / "Bundles" / "catalog.json") << R"({"assets": [
    {"location": "escape", "path": "../secret.txt", "type": "TextAsset", "tags": []},
    {"location": "absolute", "path": "/etc/hostname", "type": "TextAsset"},
    {"location": "odd", "path": "odd.bin", "type": "Sound"},
    {"location": 7, "path": "x", "type": "TextAsset"},
    {"location": "folder", "path": "folder.txt", "type": "TextAsset"}]})";
  UsePackage(package.path());
  AssetPackage& assets = AssetPackage::Current();
  EXPECT_EQ(assets.AllAssetInfos().size(), 4u);
  // Records are numbered from 0: "escape" is 0, "absolute" 1, "odd" 2, which makes the one with
  // location 7 record 3.
  EXPECT_TRUE(log_.Contains("catalog record 3"));
  struct Case {
    const char* location;
    const char* error;
  };
  for (Case c : {Case{"escape", "has no valid file path"}, Case{"absolute", "has no valid file path"},
                 Case{"odd", "unknown type: 'Sound'"}, Case{"folder", "not found"}}) {
    AssetHandle h = assets.LoadAssetAsync(c.location);
    // Completes the load on the spot, so this test runs no frames.
    h.WaitForAsyncComplete();
    EXPECT_EQ(h.Status(), EOperationStatus::Failed) << c.location;
    EXPECT_NE(h.LastError().find(c.error), std::string::npos) << h.LastError();
    EXPECT_FALSE(h.HasAsset());
  }
}

// Counts how often each hook is called. It sets no status other than success, so a failure and its
// error text seen in a test come from the code driving the operation.
class CountingOperation final : public engine::GameAsyncOperation {
 public:
  int starts = 0, updates = 0, aborts = 0;
  // With 2, the first frame leaves the operation running and the second completes it, which lets
  // the test see it outlive the others.
  int finishAfter = 2;
  bool throwInUpdate = false;

 protected:
  void OnStart() override { ++starts; }
  void OnUpdate() override {
    ++updates;
    if (throwInUpdate) throw std::runtime_error("update broke");
    if (updates >= finishAfter) SetStatus(EOperationStatus::Succeed);
  }
  void OnAbort() override { ++aborts; }
};

// The three operations part ways in one frame: one keeps running, one throws from its update and
// one is aborted before it is ever updated.
TEST_F(AssetPackageTest, RunnerStepsOncePerFrameAndFailsThrowingOrAbortedOperations) {
  auto& runner = AssetPackage::Current().runner();
  auto ok = std::make_shared<CountingOperation>();
  auto broken = std::make_shared<CountingOperation>();
  broken->throwInUpdate = true;
  auto aborted = std::make_shared<CountingOperation>();
  for (auto& op : {ok, broken, aborted}) AssetPackage::StartOperation(op);
  // A second start must neither call OnStart again nor add a second entry, hence one start and a
  // count of 3 below. OnStart has already run here, without waiting for a frame.
  AssetPackage::StartOperation(ok);  // already started: ignored
  EXPECT_EQ(ok->starts, 1);
  EXPECT_EQ(runner.count(), 3u);
  // Abort takes effect at once: error text and hook call are visible before the next frame, and
  // that frame must then skip the update.
  aborted->Abort();
  EXPECT_EQ(aborted->Error(), "user abort");
  EXPECT_EQ(aborted->aborts, 1);

  Frames(1);
  EXPECT_EQ(broken->Status(), EOperationStatus::Failed);
  EXPECT_EQ(broken->Error(), "update broke");
  EXPECT_EQ(aborted->updates, 0);
  // Only ok is left, with one update of the two it needs; the failed and the aborted operation
  // have been dropped.
  EXPECT_EQ(runner.count(), 1u);
  Frames(1);
  EXPECT_EQ(ok->Status(), EOperationStatus::Succeed);
  EXPECT_FLOAT_EQ(ok->Progress(), 1.0f);
  EXPECT_EQ(runner.count(), 0u);
  EXPECT_TRUE(log_.Contains("update broke"));
}

// The hooks throw plain ints, which a handler for std::exception would not catch, so this covers
// errors that carry no text.
TEST_F(AssetPackageTest, HooksThrowingUnknownErrorsFailOnlyTheirOperation) {
  struct OddThrows final : engine::GameAsyncOperation {
    int throwIn = 0;  // 1 start, 2 update; abort always throws
    void OnStart() override {
      if (throwIn == 1) throw 1;
    }
    void OnUpdate() override {
      if (throwIn == 2) throw 2;
      SetStatus(EOperationStatus::Succeed);
    }
    void OnAbort() override { throw 3; }
  };
  auto badStart = std::make_shared<OddThrows>();
  badStart->throwIn = 1;
  auto badUpdate = std::make_shared<OddThrows>();
  badUpdate->throwIn = 2;
  auto badAbort = std::make_shared<OddThrows>();
  auto fine = std::make_shared<OddThrows>();
  for (auto& op : {badStart, badUpdate, badAbort, fine}) AssetPackage::StartOperation(op);
  // The 3 thrown by OnAbort must not reach this caller, nor replace "user abort" as the error.
  badAbort->Abort();
  // One frame is enough, because an update that does not throw succeeds on its first call. The
  // healthy operation was started last, so it also shows that the failures before it do not stop
  // the round.
  Frames(1);
  for (auto& op : {badStart, badUpdate, badAbort}) EXPECT_EQ(op->Status(), EOperationStatus::Failed);
  EXPECT_EQ(badAbort->Error(), "user abort");
  EXPECT_EQ(fine->Status(), EOperationStatus::Succeed);
  EXPECT_EQ(AssetPackage::Current().runner().count(), 0u);
}

}  // namespace
