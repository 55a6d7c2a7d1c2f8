// publisher: enciphers built logic modules for a package and publishes them with their version
// document in the folder the version service serves.
//   publisher --modules DIR --package DIR --version V [--jump V] [--app-version V]
//             --out DIR --keys DIR [--shipped FILE] [--document-key-file FILE] [--republish V]
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Hex.h"
#include "startup/version/ArchiveSeal.h"
#include "startup/version/VersionCheckDefaults.h"
#include "startup/version/VersionText.h"
#include "tools/publishing/Publisher.h"
#include "tools/publishing/SigningKey.h"

namespace {

constexpr const char* kUsage =
    "usage: publisher --modules DIR --package DIR --version V [--jump V] [--app-version V]\n"
    "                 --out DIR --keys DIR [--shipped FILE] [--document-key-file FILE]\n"
    "       publisher --republish V ... (the same options, for an older logic version V)\n"
    "  --modules      folder with the built modules Model, Hotfix and l\n"
    "  --package      application package (app.json, Scenes/, Resources/, StreamingAssets/)\n"
    "  --version      logic version being published (a number such as 1.5)\n"
    "  --jump         make the package's app version jump to this app version's folder\n"
    "  --app-version  publish for this app version instead of the package's \"Version\"\n"
    "  --out          root of the tree the version service serves\n"
    "  --keys         folder of the signing key (made on first use; keep it out of the repository)\n"
    "  --shipped      also write the archive here, for the application package\n"
    "  --document-key-file  file holding the version-document key (64 hex digits); the\n"
    "                 player's default otherwise (a secret: never given on the command line)\n"
    "  --republish    roll back: publish logic version V, older than the published one, as a\n"
    "                 newer document (players refuse old documents served again)\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "publisher: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  static constexpr std::array<std::string_view, 4> kRequired = {"--modules", "--package", "--out", "--keys"};
  static constexpr std::array<std::string_view, 6> kOptional = {"--version",     "--republish", "--jump",
                                                                "--app-version", "--shipped",   "--document-key-file"};
  auto known = [](std::string_view flag) {
    return std::find(kRequired.begin(), kRequired.end(), flag) != kRequired.end() ||
           std::find(kOptional.begin(), kOptional.end(), flag) != kOptional.end();
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // "--opt=VALUE" is not a form the publisher takes; the value may be a mistyped secret, so
    // only the option's name is shown.
    if (const auto equals = flag.find('='); flag.starts_with("--") && equals != std::string_view::npos)
      return Fail("unknown option " + std::string(flag.substr(0, equals)) + "=... (write the value after a space)\n" +
                  kUsage);
    if (!known(flag)) return Fail("unknown option " + std::string(flag) + "\n" + kUsage);
    if (i + 1 >= argc) return Fail(std::string(flag) + " needs a value");
    options[std::string(flag)] = argv[++i];
  }
  for (std::string_view flag : kRequired) {
    if (!options.contains(std::string(flag))) return Fail("missing " + std::string(flag) + "\n" + kUsage);
  }
  const bool republish = options.contains("--republish");
  if (republish == options.contains("--version"))
    return Fail("give either --version or --republish\n" + std::string(kUsage));
  const std::string versionFlag = republish ? "--republish" : "--version";

  try {
    publishing::PublishRequest request;
    request.modulesDir = options["--modules"];
    request.outDir = options["--out"];
    request.package = publishing::ReadPackageKeys(options["--package"]);
    if (options.contains("--app-version")) request.package.appVersion = options["--app-version"];
    const auto version = ParseVersionFloat(options[versionFlag]);
    if (!version) return Fail(versionFlag + " must be a number, not \"" + options[versionFlag] + "\"");
    if (*version <= 0) return Fail(versionFlag + " must be positive, not \"" + options[versionFlag] + "\"");
    request.logicVersion = *version;
    request.republish = republish;
    if (options.contains("--jump")) request.jumpVersion = options["--jump"];
    if (options.contains("--shipped")) request.shippedArchive = options["--shipped"];
    std::string documentKey(version_check_defaults::kDocumentKeyHex);
    if (options.contains("--document-key-file")) {
      auto fromFile = ReadKeyHexFile(options["--document-key-file"]);
      if (!fromFile) return Fail(fromFile.error());
      documentKey = std::move(fromFile).value();
    }
    if (!ParseKeyHex(documentKey, request.documentKey))
      return Fail("the version-document key must be 64 hexadecimal digits");
    // An all-zero key is what an unset or wiped key looks like; nothing would be kept secret.
    if (std::all_of(request.documentKey.begin(), request.documentKey.end(), [](std::uint8_t b) { return b == 0; }))
      return Fail("the version-document key is all zeros; use a random key");

    bool created = false;
    request.signingKey = publishing::LoadOrCreateSigningKey(options["--keys"], created);
    if (publishing::SigningKeyReadableByOthers(options["--keys"]))
      std::fprintf(stderr,
                   "publisher: warning: the signing key in %s can be read by group or others; make it readable by "
                   "its owner only (chmod 600)\n",
                   options["--keys"].c_str());
    const Key32 publicKey = ArchiveSeal::PublicKeyOf(request.signingKey);
    if (created) std::printf("created a signing key in %s\n", options["--keys"].c_str());

    // The key folder keeps the last publication number, so numbers keep growing even when the
    // served tree is replaced.
    const std::filesystem::path counter = std::filesystem::path(options["--keys"]) / "publication";
    request.publication = publishing::ReadPublicationCount(counter) + 1;
    const publishing::Published published = publishing::Publish(request);
    publishing::WritePublicationCount(counter, published.publication);
    std::printf("published logic version %s for app version %s, channel %s (publication %llu)\n  %s\n",
                published.logicVersionText.c_str(), request.package.appVersion.c_str(),
                request.package.channelGroup.c_str(), static_cast<unsigned long long>(published.publication),
                published.folder.c_str());
    if (request.shippedArchive) std::printf("  shipped archive %s\n", request.shippedArchive->c_str());
    std::printf("archive public key (player setting --archive-public-key): %s\n", engine::HexText(publicKey).c_str());
    return 0;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
