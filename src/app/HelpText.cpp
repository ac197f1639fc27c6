/*
 * Walks the command tree depth first and writes one line per command, with its full path and its
 * long options. The text comes from the parser's own definitions, so a new command or option shows
 * up without a change here.
 */
#include "app/HelpText.h"

#include <CLI/CLI.hpp>

namespace ws {

namespace {

void describe(const CLI::App& command, const std::string& prefix, std::string& out) {
  const std::string name = prefix.empty() ? command.get_name() : prefix + " " + command.get_name();
  std::string line = "  " + name;
  for (const CLI::Option* option : command.get_options()) {
    // Options without a long name, such as positionals, are left out.
    if (option->get_lnames().empty() || option->get_lnames().front() == "help") continue;
    line += " [--" + option->get_lnames().front();
    const std::string type = option->get_type_name();
    // Keeps the type before a colon and drops the check's description: "INT:POSITIVE" gives "INT".
    // Without a colon the whole name stays.
    if (!type.empty()) line += " " + type.substr(0, type.find(':'));
    line += "]";
  }
  // The filter that accepts everything matters: without one, CLI11 returns only the subcommands
  // that were parsed.
  const auto subcommands = command.get_subcommands([](const CLI::App*) { return true; });
  // The bare line is the name plus two spaces of indent, so a longer one has options. A command
  // that merely groups others gets no line.
  if (subcommands.empty() || line.size() > name.size() + 2) out += line + "\n";
  for (const CLI::App* sub : subcommands) describe(*sub, name, out);
}

}  // namespace

std::string HelpText::CommandSummary(const CLI::App& cli) {
  std::string out = "\nCommands and their options:\n";
  for (const CLI::App* sub : cli.get_subcommands([](const CLI::App*) { return true; })) describe(*sub, "", out);
  return out;
}

}  // namespace ws
