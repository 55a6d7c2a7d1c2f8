#include "VersionCheckFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "core/files/FileBaseUtils.h"
#include "core/log/ObjectText.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/archive/ZipWriter.h"
#include "engine/scene/GameObject.h"
#include "startup/modules/EnTUtils.h"
#include "startup/version/ArchiveSeal.h"
#include "startup/version/DocumentSignature.h"
#include "startup/version/EnByteUtils.h"
#include "startup/version/LoadDllHelper.h"
#include "startup/version/ServerInfoKestrin.h"
#include "startup/version/VersionCheckDefaults.h"
#include "startup/version/VersionDocument.h"
#include "startup/window/Window_PureLoadBar.h"
#include "tools/publishing/SigningKey.h"

namespace version_test {

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ResetStatics() {
  LoadDllHelper::IsJumpVersion = false;
  LoadDllHelper::OriginAppInfo.clear();
  ServerInfoKestrin::VerJump.clear();
  FileBaseUtils::gameLogicName = "l";
}

// The folder's files under "assets/", as the application package carries them.
fs::path PackApk(const fs::path& streamingAssets, const fs::path& apk) {
  engine::ZipWriter writer = engine::ZipWriter::Create(apk);
  writer.AddDirectory("assets/");
  for (const auto& entry : fs::recursive_directory_iterator(streamingAssets)) {
    const std::string name = "assets/" + entry.path().lexically_relative(streamingAssets).generic_string();
    if (entry.is_directory())
      writer.AddDirectory(name + "/");
    else
      writer.AddFile(name, entry.path());
  }
  EXPECT_TRUE(writer.Close()) << writer.error();
  return apk;
}

}  // namespace

VersionCheckFixture::VersionCheckFixture() : signingKey_(publishing::NewSigningKey()) { ResetStatics(); }

VersionCheckFixture::~VersionCheckFixture() { ResetStatics(); }

engine::PlayerSettings VersionCheckFixture::MakeSettings() {
  engine::PlayerSettings settings = PlayerFixture::MakeSettings();
  settings.screenWidth = 90;
  settings.screenHeight = 200;
  return settings;
}

void VersionCheckFixture::MakePackage(const std::string& localVersion, bool shipped, const std::string& appVersion) {
  const fs::path sample = fs::path(GAMECORE_SOURCE_DIR) / "samples" / "package";
  fs::copy(sample, package_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path settings = package_.path() / "Resources" / "Data" / "Android" / "AppSetting.json";
  std::ofstream(settings, std::ios::trunc)
      << R"({"LogicVersion": ")" << localVersion << R"(", "Version": ")" << appVersion << R"(", "AppHost": "127.0.0.1:)"
      << server_.port() << R"(", "AppMode": "1"})";
  keys_ = publishing::ReadPackageKeys(package_.path());
  const fs::path shippedPath = package_.path() / "StreamingAssets" / "Android" / "ll.lib";
  fs::remove(shippedPath);
  if (shipped)
    publishing::WriteFileAtomically(shippedPath, publishing::BuildModuleArchive(BuildModules(), keys_.moduleKey));
  // Shipped files are read from the installed package, as on a device.
  packageDir_ = package_.path();
  UseApk(PackApk(package_.path() / "StreamingAssets", package_.path() / "package.apk"));
  player().Service<VersionCheckSettings>().archivePublicKey = ArchiveSeal::PublicKeyOf(signingKey_);
}

fs::path VersionCheckFixture::BuildModules() { return fs::path(GAMECORE_BINARY_DIR) / "logic"; }

publishing::Published VersionCheckFixture::Publish(float version, std::optional<std::string> jump,
                                                   const std::string& appVersion) {
  publishing::PublishRequest request;
  request.modulesDir = modulesDir_;
  request.package = keys_;
  request.package.appVersion = appVersion;
  request.logicVersion = version;
  request.jumpVersion = std::move(jump);
  request.outDir = published_.path();
  request.signingKey = signingKey_;
  ParseKeyHex(version_check_defaults::kDocumentKeyHex, request.documentKey);
  auto published = publishing::Publish(request);
  ServeTree();
  return published;
}

void VersionCheckFixture::ServeTree() {
  for (const auto& entry : fs::recursive_directory_iterator(published_.path())) {
    if (!entry.is_regular_file()) continue;
    const auto bytes = ReadBytes(entry.path());
    server_.Serve("/" + fs::relative(entry.path(), published_.path()).generic_string(),
                  std::string(bytes.begin(), bytes.end()));
  }
}

std::string VersionCheckFixture::ServedPath(const std::string& appVersion, const std::string& file) {
  return "/Android/" + appVersion + "/official/" + file;
}

std::string VersionCheckFixture::Signed(const std::string& plainText) const {
  nlohmann::json json = nlohmann::json::parse(plainText, nullptr, false);
  const auto document = VersionDocument::FromText(plainText);
  if (!json.is_object() || !document) return plainText;  // a malformed document stays as it is
  const std::uint64_t publication = document->publication != 0 ? document->publication : 1;
  json["Publication"] = publication;
  json["DocumentSignature"] = SignDocument(
      DocumentSignedMessage(publication, FloatToText(document->logicVersion), document->verJump, document->seal),
      signingKey_);
  return json.dump();
}

void VersionCheckFixture::ServeDocument(const std::string& appVersion, const std::string& text) {
  const std::string plainText = Signed(text);
  Key32 key{};
  ParseKeyHex(version_check_defaults::kDocumentKeyHex, key);
  const auto body =
      EnByteUtils::EncryptBytes({reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size()}, key);
  server_.Serve(ServedPath(appVersion, "AppInfo.html"), std::string(body.begin(), body.end()));
}

LoadDllHelper* VersionCheckFixture::StartCheck() {
  engine::GameObject* root = engine::GameObject::Find("BridgeRoot");
  if (!root) root = engine::GameObject::Create("BridgeRoot");
  auto* helper = root->AddComponent<LoadDllHelper>();
  helper->LoadDll([this](const ModuleList* list, const std::string& key) {
    ++handOvers_;
    handedOver_ = list ? std::optional<ModuleList>(*list) : std::nullopt;
    handedKey_ = key;
    prefSetDuringCallback_ = engine::PlayerPrefs::HasKey("LogicVersion");
  });
  return helper;
}

void VersionCheckFixture::FrameWithRealTime() {
  Frames(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool VersionCheckFixture::RunUntilSettled() {
  return RunUntil([&] { return handOvers_ > 0 || messageShown(); });
}

Window_PureLoadBar* VersionCheckFixture::window() {
  engine::GameObject* root = engine::GameObject::Find("FirstInitRoot");
  return root ? root->GetComponent<Window_PureLoadBar>() : nullptr;
}

bool VersionCheckFixture::messageShown() {
  Window_PureLoadBar* w = window();
  if (!w || !w->viewObj() || !w->viewObj()->MessageRoot) return false;
  return w->viewObj()->MessageRoot->gameObject()->activeSelf();
}

std::string VersionCheckFixture::messageText() {
  Window_PureLoadBar* w = window();
  return w && w->viewObj()->MessageContentText ? w->viewObj()->MessageContentText->text() : std::string();
}

std::string VersionCheckFixture::descText() {
  Window_PureLoadBar* w = window();
  return w && w->viewObj()->DescText ? w->viewObj()->DescText->text() : std::string();
}

void VersionCheckFixture::PressOk() {
  if (Window_PureLoadBar* w = window()) w->BtnEvt_Ok();
}

fs::path VersionCheckFixture::ModuleFolder(const std::string& versionText) const {
  return dataDir() / "Android" / "Game" / "4ca7f791f85e1cc7" / versionText;
}

std::vector<ByteArray> VersionCheckFixture::DecipheredModules() const {
  std::vector<ByteArray> modules;
  if (!handedOver_) return modules;
  for (const auto& [bytes, symbols] : *handedOver_) modules.push_back(EnTUtils::DecryptBytes(bytes, keys_.moduleKey));
  return modules;
}

std::vector<ByteArray> VersionCheckFixture::BuiltModules() {
  std::vector<ByteArray> modules;
  for (const std::string& name : publishing::kModuleNames) modules.push_back(ReadBytes(BuildModules() / name));
  return modules;
}

}  // namespace version_test
