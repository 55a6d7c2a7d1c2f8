/*
 * Turns the argument list into an Options value or a single error text, without touching files or
 * the environment. The first argument fixes the command; the rest are sorted in one pass into
 * positional arguments and options with values, each option being checked against a table of the
 * commands it applies to. Counts and required options are checked after the pass, because
 * positional arguments and options may be mixed in any order. The commands rely on those checks
 * when they index their positional arguments.
 */
#include "tools/wmark/WmarkOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace wmark {

namespace {

// Decimal, or hexadecimal with a 0x prefix; the whole text must be the number.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
  int base = 10;
  // The prefix is removed by hand because from_chars does not accept it: "0x1F" is read as "1F" in
  // base 16, giving 31. A bare "0x" stays decimal and fails at the "x".
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // Overflow arrives as an error code, trailing text as an early end: "12a" stops at the "a" and
  // is refused. A sign is refused as well.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", so finiteness needs its own test. It ignores the
  // locale: the decimal separator is a point.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool IsKeyOnCommandLine(std::string_view option) {
  return option == "--key" || option == "--secret" || option == "--carrier-key" || option == "--server-secret";
}

struct OptionRule {
  std::string_view name;
  bool embed, detect, tile;
};

// A new option needs a row here and a branch in ParseOptions; without the branch its value would
// land in the final else and be taken as the secret file.
constexpr OptionRule kRules[] = {
    {"--record", true, false, true},  {"--flags", true, false, true},      {"--strength", true, false, false},
    {"--key-file", true, true, true}, {"--secret-file", true, true, true},
};

bool Allowed(const OptionRule& rule, Command command) {
  // Help would fall through to the tile column, but ParseOptions returns before any option is
  // looked up for it.
  return command == Command::Embed ? rule.embed : command == Command::Detect ? rule.detect : rule.tile;
}

ParsedOptions Fail(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string> arguments) {
  Options options;
  if (arguments.empty()) return Fail("no command given");
  const std::string& name = arguments[0];
  // Returns at once, so whatever follows a help request is ignored.
  if (name == "help" || name == "--help" || name == "-h") return {options, {}};
  if (name == "embed")
    options.command = Command::Embed;
  else if (name == "detect")
    options.command = Command::Detect;
  else if (name == "tile")
    options.command = Command::Tile;
  else
    return Fail("unknown command \"" + name + "\"");

  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Only two dashes make an option; "-x.png" or a lone "-" is a positional argument.
    if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
      options.positional.push_back(argument);
      continue;
    }
    // "--opt=VALUE" is not a form this tool takes; its value may be a mistyped secret, so only
    // the option's name is ever shown.
    const std::string_view option = std::string_view(argument).substr(0, argument.find('='));
    if (option.size() != argument.size()) {
      if (IsKeyOnCommandLine(option))
        return Fail(std::string(option) +
                    ": keys are never taken from the command line; set WATERMARK_CARRIER_KEY / "
                    "WATERMARK_SERVER_SECRET or use --key-file / --secret-file");
      return Fail("unknown option " + std::string(option) + "=... (write the value after a space)");
    }
    // Returns before the next argument is looked at, so a key typed there is not echoed.
    if (IsKeyOnCommandLine(argument)) {
      return Fail(argument +
                  ": keys are never taken from the command line; set WATERMARK_CARRIER_KEY / "
                  "WATERMARK_SERVER_SECRET or use --key-file / --secret-file");
    }
    const OptionRule* rule = nullptr;
    for (const OptionRule& candidate : kRules)
      if (candidate.name == argument) rule = &candidate;
    if (rule == nullptr) return Fail("unknown option " + argument);
    if (!Allowed(*rule, options.command)) return Fail(argument + " does not apply to " + name);
    if (i + 1 >= arguments.size()) return Fail(argument + " needs a value");
    // Takes the next argument as the value whatever it looks like, even one starting with "--",
    // and moves i past it. When an option is repeated, the last value wins.
    const std::string& value = arguments[++i];
    if (rule->name == "--record") {
      options.record = ParseUnsigned(value);
      if (!options.record) return Fail("--record: \"" + value + "\" is not an unsigned 64-bit number");
    } else if (rule->name == "--flags") {
      const auto flags = ParseUnsigned(value);
      // The range is tested on the 64-bit value, before the cast: 256 would otherwise become 0.
      if (!flags || *flags > 255) return Fail("--flags: \"" + value + "\" is not a number in 0..255");
      options.flags = static_cast<std::uint8_t>(*flags);
    } else if (rule->name == "--strength") {
      const auto strength = ParseFloat(value);
      // Both ends are allowed, so 0 and 2 are accepted.
      if (!strength || *strength < 0.0f || *strength > 2.0f)
        return Fail("--strength: \"" + value + "\" is not a number in 0..2");
      options.strength = *strength;
    } else if (rule->name == "--key-file") {
      options.keyFile = value;
    } else {
      options.secretFile = value;
    }
  }

  switch (options.command) {
    case Command::Embed:
      if (options.positional.size() != 2) return Fail("embed needs IN and OUT");
      if (!options.record) return Fail("embed needs --record N");
      break;
    case Command::Detect:
      if (options.positional.empty()) return Fail("detect needs at least one IMAGE");
      break;
    case Command::Tile:
      if (options.positional.size() != 1) return Fail("tile needs OUT.png");
      break;
    case Command::Help:
      break;
  }
  return {options, {}};
}

const char* UsageText() {
  return "usage:\n"
         "  wmark embed IN OUT --record N [--flags F] [--strength S]   mark IN (PNG) into OUT (PNG)\n"
         "  wmark detect IMAGE...                                      one JSON line per PNG/JPEG image\n"
         "  wmark tile OUT.png [--record N] [--flags F]                the carrier tile, contrast-scaled\n"
         "options for every command: --key-file PATH, --secret-file PATH\n"
         "keys: the carrier key from WATERMARK_CARRIER_KEY or --key-file, the server secret from\n"
         "  WATERMARK_SERVER_SECRET or --secret-file (a file wins over the environment); never from the\n"
         "  command line. Without a carrier key the built-in one applies; without a secret marks carry\n"
         "  no valid tag and nothing is reported as authenticated.\n"
         "N: unsigned 64-bit, decimal or 0x hex; F: 0..255; S: 0..2 (default 1)\n"
         "exit: 0 marked / confirmed, 1 not detected (no image confirmed), 2 bad input, 3 output not written\n";
}

}  // namespace wmark
