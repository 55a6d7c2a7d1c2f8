// Module-key derivation: fixed pieces give fixed keys, checked against values computed
// independently of this code; short or missing base texts fail without a key.
#include <gtest/gtest.h>

#include <fstream>

#include "core/util/TextEncoding.h"
#include "engine/scene/GameObject.h"
#include "startup/modules/EnTUtils.h"
#include "startup/modules/SceneEnKey.h"
#include "startup/modules/SceneEnKeyHelper.h"
#include "startup/version/LoadDllHelper.h"
#include "support/PlayerFixture.h"

namespace {

class ModuleKeyTest : public testing_support::PlayerFixture {
 protected:
  void SetKeyPieces(int s1, int s2, int s3, int s4) {
    auto* holder = engine::GameObject::Create("SceneEnKey");
    auto* key2 = holder->AddComponent<SceneEnKey2>();
    key2->SceneKey1 = s1;
    key2->SceneKey2 = s2;
    key2->SceneKey3 = s3;
    key2->SceneKey4 = s4;
    key2->Init();
  }
  void UseBaseText(const std::string& utf8) {
    std::filesystem::create_directories(package_.path() / "Resources" / "Data");
    std::ofstream(package_.path() / "Resources" / "Data" / "t.txt", std::ios::binary) << utf8;
    UsePackage(package_.path());
  }
  testing_support::TempDir package_;
};

struct KeyCase {
  const char* base;
  int s1, s2, s3, s4;
  const char* client;
  const char* module;
};

TEST_F(ModuleKeyTest, FixedPiecesGiveFixedKeys) {
  const KeyCase cases[] = {
      // The sample package's base text and pieces: CJK text, a negative digit text.
      {"风起青萍之末浪成微澜之间Orvane2026", 51329, 8675309, 271828, 314159, "m14cq8bOrG3XUK1S5Wt5tP",
       "cKTOXHwA9A1GWpKS"},
      {"abcdefghijklmnopqrst", 1, 2, 3, 4, "fNDhoogogW7i85dtxKrP", "tAyP33K3KVc1HMiu"},
      // Extremes of the 32-bit range wrap instead of overflowing.
      {"abcdefghijklmnopqrst", -7, 0, 2147483647, -2147483647 - 1, "LAA77engSOGi85dtxKrP", "vJJccj6KSAA1HMiu"},
      // A character outside the basic plane counts as two code units.
      {"😀é中aaaaaaaaaaaaaaaaaaa", 0, 0, 0, 0, "OA7QBBJvySSSSSSSSSSSSSS", "AJcgLLURlSSSSSSS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    UseBaseText(c.base);
    SetKeyPieces(c.s1, c.s2, c.s3, c.s4);
    EXPECT_EQ(Utf16ToUtf8(SceneEnKeyHelper::GetClientEnKey()), c.client);
    EXPECT_EQ(Utf16ToUtf8(LoadDllHelper::GetDllEnKey(16)), c.module);
    EXPECT_EQ(LoadDllHelper::GetDllEnKey(16), LoadDllHelper::GetDllEnKey(16));
  }
}

TEST_F(ModuleKeyTest, ClientKeyIsAsLongAsTheBaseText) {
  UseBaseText("abcdefghijklmnopqrst");
  SetKeyPieces(5, 6, 7, 8);
  EXPECT_EQ(SceneEnKeyHelper::GetClientEnKey().size(), 20u);
  EXPECT_EQ(LoadDllHelper::GetDllEnKey(16).size(), 16u);
  EXPECT_EQ(LoadDllHelper::GetDllEnKey(20).size(), 20u);
}

TEST_F(ModuleKeyTest, ShortOrMissingBaseTextFailsWithoutAKey) {
  UseBaseText("abcdefghij");
  SetKeyPieces(1, 2, 3, 4);
  EXPECT_TRUE(LoadDllHelper::GetDllEnKey(16).empty());
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 1) << log_.Dump();

  std::filesystem::remove(package_.path() / "Resources" / "Data" / "t.txt");
  EXPECT_THROW(SceneEnKeyHelper::GetClientEnKey(), std::exception);
  EXPECT_TRUE(LoadDllHelper::GetDllEnKey(16).empty());
  EXPECT_EQ(log_.CountOfType(engine::LogType::Error), 2) << log_.Dump();
}

TEST_F(ModuleKeyTest, KeysNeverReachTheLog) {
  UseBaseText("abcdefghijklmnopqrst");
  SetKeyPieces(1, 2, 3, 4);
  std::string module = Utf16ToUtf8(LoadDllHelper::GetDllEnKey(16));
  std::string client = Utf16ToUtf8(SceneEnKeyHelper::GetClientEnKey());
  LoadDllHelper::GetDllEnKey(30);  // fails: its error line must not carry the key either
  for (const auto& e : log_.entries()) {
    EXPECT_EQ(e.message.find(module), std::string::npos);
    EXPECT_EQ(e.message.find(client.substr(0, 8)), std::string::npos);
  }
}

TEST_F(ModuleKeyTest, InitCopiesPiecesPerClassAndTheListOnce) {
  auto* holder = engine::GameObject::Create("SceneEnKey");
  auto* key1 = holder->AddComponent<SceneEnKey>();
  auto* key2 = holder->AddComponent<SceneEnKey2>();
  key1->SceneKey1 = 11;
  key1->SceneKeyList = {1, 2};
  key2->SceneKey1 = 22;
  key1->Init();
  key2->Init();
  EXPECT_EQ(SceneEnKey::StaticSceneKey1, 11);
  EXPECT_EQ(SceneEnKey2::StaticSceneKey1, 22);
  EXPECT_EQ(EnTUtils::CreateOtherNum, 64);         // KiB per sealed chunk
  EXPECT_EQ(EnTUtils::CreateOtherNum_Hard, 4096);  // key-derivation rounds

  key1->SceneKey1 = 33;
  key1->SceneKeyList = {7, 8, 9};
  key1->Init();
  EXPECT_EQ(SceneEnKey::StaticSceneKey1, 33);                     // pieces are overwritten
  EXPECT_EQ(key1->StaticSceneKeyList, (std::vector<int>{1, 2}));  // the list is copied once
}

}  // namespace
