#include "cli/cli.h"

#include <string_view>

#include "base/tuning.h"

namespace lv::cli {

void AddHelpAndVersion(CLI::App& app, bool& version) {
  app.set_help_flag("-h,--help", "show this help and exit")->disable_flag_override();
  app.add_flag("--version", version, "show the version and exit")->disable_flag_override();
}

namespace {

constexpr std::string_view kFlagOverride = " was given a disallowed flag override";

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// "--help=foo" for the flag CLI11 names "help", as the person typed it.
std::string TypedWithValue(const std::string& flag, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    for (const std::string& dashes : {std::string("--"), std::string("-")}) {
      const std::string prefix = dashes + flag + "=";
      if (arg.substr(0, prefix.size()) == prefix) return std::string(arg);
    }
  }
  return {};
}

}  // namespace

std::string Refusal(const CLI::App& app, const CLI::ParseError& error, int argc, char** argv) {
  const std::string what = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::vector<std::string> extras = app.remaining(true);
    if (!extras.empty()) {
      return (extras.size() == 1 ? "The following argument was not expected: "
                                 : "The following arguments were not expected: ") +
             Joined(extras);
    }
  }
  if (what.size() > kFlagOverride.size() && what.ends_with(kFlagOverride)) {
    const std::string flag = what.substr(0, what.size() - kFlagOverride.size());
    const std::string typed = TypedWithValue(flag, argc, argv);
    return "--" + flag + " takes no value" + (typed.empty() ? std::string() : ": " + typed);
  }
  return what;
}

std::string VersionText(const std::string& program) {
  const std::string build = std::to_string(tuning::kBuildNumber);
  return (program == "lonevector" ? "Lone Vector " + build : program + " (Lone Vector) " + build) +
         "\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace lv::cli
