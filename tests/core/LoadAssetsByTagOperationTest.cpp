// Loading every package asset of a tag as one package operation, and the handle helpers.
#include <gtest/gtest.h>

#include <fstream>

#include "core/async/AssetHandleExtensions.h"
#include "core/async/LoadAssetsByTagOperation.h"
#include "engine/app/Resources.h"
#include "engine/render/Texture2D.h"
#include "support/PlayerFixture.h"

namespace {

class LoadAssetsByTagOperationTest : public testing_support::PlayerFixture {
 protected:
  // Starts the operation through the package, which then advances it frame by frame; the returned
  // pointer lets the test watch it.
  template <class T>
  std::shared_ptr<LoadAssetsByTagOperation<T>> StartTag(std::string tag) {
    auto op = std::make_shared<LoadAssetsByTagOperation<T>>(std::move(tag));
    engine::AssetPackage::StartOperation(op);
    return op;
  }
};

TEST_F(LoadAssetsByTagOperationTest, LoadsEveryAssetOfTheTagInCatalogOrderWithProgress) {
  auto op = StartTag<engine::TextAsset>("texts");
  std::vector<float> progress;
  // The cap of ten frames ends the loop if the operation gets stuck, and the status check below
  // then reports it.
  for (int i = 0; i < 10 && !op->IsDone(); ++i) {
    Frames(1);
    progress.push_back(op->Progress());
  }
  ASSERT_EQ(op->Status(), engine::EOperationStatus::Succeed) << op->Error();
  // With two assets the steps are 0/2 after the first frame, then 1/2, then 2/2 in the frame that
  // finishes.
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(op->Error(), "");
  ASSERT_EQ(op->AssetObjects().size(), 2u);
  EXPECT_EQ(op->AssetObjects()[0]->name(), "notice");
  EXPECT_EQ(op->AssetObjects()[0]->text(), "欢迎来到游戏！\n");
  EXPECT_EQ(op->AssetObjects()[1]->name(), "tips");

  op->ReleaseHandle();
  EXPECT_EQ(op->AssetObjects().size(), 2u);  // the assets stay with the operation
}

// The tag includes badge, which is a texture, while text assets are asked for. One mismatch fails
// the whole operation, and the error names the asset and is logged too.
TEST_F(LoadAssetsByTagOperationTest, AssetOfAnotherTypeFailsNamingItAndLeavesNoAssets) {
  auto op = StartTag<engine::TextAsset>("lobby");
  ASSERT_TRUE(player().RunUntil([&] { return op->IsDone(); }, 20));
  EXPECT_EQ(op->Status(), engine::EOperationStatus::Failed);
  EXPECT_EQ(op->Error(), "资源类型转换失败：badge");
  EXPECT_TRUE(op->AssetObjects().empty());
  EXPECT_TRUE(log_.Contains("资源类型转换失败：badge"));
}

// A tag that no asset carries is not an error: the operation succeeds within one frame and its
// list is empty.
TEST_F(LoadAssetsByTagOperationTest, EmptyTagSucceedsWithNoAssets) {
  auto op = StartTag<engine::Texture2D>("no-such-tag");
  Frames(1);
  EXPECT_EQ(op->Status(), engine::EOperationStatus::Succeed);
  EXPECT_TRUE(op->AssetObjects().empty());
}

TEST_F(LoadAssetsByTagOperationTest, OneFailingLoadFailsTheWholeWithItsError) {
  // A package of its own, in which the middle entry points to a file that does not exist while the
  // entries around it share a valid one. The good loads must not show up in the result.
  testing_support::TempDir package;
  std::filesystem::create_directories(package.path() / "Bundles");
  std::ofstream(package.path() / "Bundles" / "a.txt") << "A";
  // Each temporary stream closes at the end of its statement, so both files are complete on disk
  // before UsePackage is called.
  std::ofstream(package.path() / "Bundles" / "catalog.json") << R"({"assets": [
    {"location": "a", "path": "a.txt", "type": "TextAsset", "tags": ["t"]},
    {"location": "gone", "path": "gone.txt", "type": "TextAsset", "tags": ["t"]},
    {"location": "c", "path": "a.txt", "type": "TextAsset", "tags": ["t"]}]})";
  UsePackage(package.path());
  auto op = StartTag<engine::TextAsset>("t");
  ASSERT_TRUE(player().RunUntil([&] { return op->IsDone(); }, 20));
  EXPECT_EQ(op->Status(), engine::EOperationStatus::Failed);
  EXPECT_EQ(op->Error(), "asset 'gone' not found: gone.txt");
  EXPECT_TRUE(op->AssetObjects().empty());
  EXPECT_TRUE(log_.Contains("asset 'gone' not found: gone.txt"));
}

TEST_F(LoadAssetsByTagOperationTest, HandleHelpersCompleteSynchronouslyAndTellSuccess) {
  engine::AssetPackage& package = engine::AssetPackage::Current();
  engine::AssetHandle handle = package.LoadAssetAsync("badge");
  // The load has only been started and no frame has run, so it cannot count as a success yet.
  EXPECT_FALSE(HandleBaseExtension::IsSucceed(handle));
  // Finishes the load on the spot, without a frame, and returns the very handle it was given so
  // that calls can be chained.
  engine::AssetHandle& same = AssetOperationHandleExtension::WaitForAsyncOperationComplete(handle);
  EXPECT_EQ(&same, &handle);
  EXPECT_TRUE(HandleBaseExtension::IsSucceed(handle));
  auto texture = handle.AssetObject<engine::Texture2D>();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 4);

  // An unknown location gives a handle that is done at once but has failed, so IsDone alone does
  // not tell success.
  engine::AssetHandle missing = package.LoadAssetAsync("nowhere");
  EXPECT_TRUE(missing.IsDone());
  EXPECT_FALSE(HandleBaseExtension::IsSucceed(missing));
}

}  // namespace
