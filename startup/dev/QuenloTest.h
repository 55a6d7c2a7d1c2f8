#pragma once
// A developer test component: two debug-GUI buttons, one running module-cipher round trips under
// the test password, one filling `ccc` from the JSON text `bbb`. Built only into the developer
// components library (build option GAMECORE_DEV_COMPONENTS), never into the player.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/dev/TestJsonC.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/FieldVisitor.h"

class QuenloTest : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kButtonLabel = "aaaaaaaaaaaaaaaaaaaaa";
  // The round trips' password is this prefix followed by the round number. A setting, never
  // logged; its default is the test prefix the game ships.
  static std::string PasswordPrefix;
  static std::string DefaultPasswordPrefix();

  std::int32_t aaa = 0;
  std::string bbb;
  TestJsonC ccc;

  std::string_view TypeName() const override { return "QuenloTest"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void OnGUI() override;

  // What the two buttons do. Failures are logged as errors and leave `ccc` as it was.
  void RunCipherRoundTrips();
  void ParseBbb();
};
