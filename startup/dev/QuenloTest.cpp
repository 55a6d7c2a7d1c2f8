#include "startup/dev/QuenloTest.h"

#include <numeric>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/base/ErrorText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/imgui/GUILayout.h"
#include "startup/modules/EnTUtils.h"

ENGINE_REGISTER_COMPONENT(QuenloTest);

std::string QuenloTest::DefaultPasswordPrefix() { return "qawrt35167mopz_41"; }

std::string QuenloTest::PasswordPrefix = QuenloTest::DefaultPasswordPrefix();

void QuenloTest::VisitFields(engine::FieldVisitor& v) {
  v.Field("aaa", aaa);
  v.Field("bbb", bbb);
}

void QuenloTest::OnGUI() {
  if (engine::GUILayout::Button(kButtonLabel)) RunCipherRoundTrips();
  if (engine::GUILayout::Button(kButtonLabel)) ParseBbb();
}

void QuenloTest::RunCipherRoundTrips() {
  std::vector<std::uint8_t> plain(256);
  std::iota(plain.begin(), plain.end(), std::uint8_t{0});
  for (int round = 0; round < 3; ++round) {
    std::string password = PasswordPrefix + std::to_string(round);
    try {
      const std::vector<std::uint8_t> sealed = EnTUtils::EncryptBytes(plain, password);
      engine::Debug::Log(nlohmann::json(sealed).dump());
      const std::vector<std::uint8_t> opened = EnTUtils::DecryptBytes(sealed, password);
      engine::Debug::Log(nlohmann::json(opened).dump());
    } catch (...) {
      // The cipher's texts never hold the password.
      engine::Debug::LogError("QuenloTest: cipher round " + std::to_string(round) +
                              " failed: " + engine::CurrentErrorText());
    }
    std::fill(password.begin(), password.end(), '\0');
  }
}

void QuenloTest::ParseBbb() {
  engine::Result<TestJsonC> parsed = TestJsonC::FromJson(bbb);
  if (!parsed) {
    engine::Debug::LogError("QuenloTest: bbb is not a TestJsonC: " + parsed.error());
    return;
  }
  ccc = std::move(*parsed);
}
