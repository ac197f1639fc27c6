/*
 * Walks the CLI11 command tree and writes a bash function that completes it. The recursive walk
 * fills two strings: one case branch per command path, and the options that take a value. Script
 * sets both into a fixed shell template. At completion time the shell rebuilds the path from the
 * words already typed and offers the words of that path's branch.
 */
#include "app/BashCompletion.h"

#include <CLI/CLI.hpp>

namespace ws {

namespace {

// CLI11 lists the defined subcommands only when given a filter; without one it returns those
// parsed on the current command line.
std::vector<const CLI::App*> subcommandsOf(const CLI::App& command) {
  return command.get_subcommands([](const CLI::App*) { return true; });
}

// The options a command shows in its help, by their long names.
std::vector<const CLI::Option*> shownOptions(const CLI::App& command) {
  std::vector<const CLI::Option*> shown;
  // CLI11 keeps an option with an empty group out of the help. The long-name test also protects
  // describe, which takes front() of that list.
  for (const CLI::Option* option : command.get_options())
    if (!option->get_lnames().empty() && !option->get_group().empty()) shown.push_back(option);
  return shown;
}

// One case of the script: the words after `path` (its options, then its commands).
void describe(const CLI::App& command, const std::string& path, std::string& cases, std::string& valueOptions) {
  std::string words;
  for (const CLI::Option* option : shownOptions(command)) {
    words += " --" + option->get_lnames().front();
    // A flag expects no items, so only options that must be followed by a value land here.
    if (option->get_items_expected_min() > 0) valueOptions += " --" + option->get_lnames().front();
  }
  for (const CLI::App* sub : subcommandsOf(command)) words += " " + sub->get_name();
  // Each word was added with a leading space, which substr(1) drops; on an empty string that call
  // would throw.
  cases += "    \"" + path + "\") words=\"" + (words.empty() ? "" : words.substr(1)) + "\" ;;\n";
  // The root has an empty path, so its children start the path without a space: "profile", then
  // "profile show".
  for (const CLI::App* sub : subcommandsOf(command))
    describe(*sub, path.empty() ? sub->get_name() : path + " " + sub->get_name(), cases, valueOptions);
}

}  // namespace

std::string BashCompletion::Script(const CLI::App& cli) {
  std::string cases, valueOptions;
  describe(cli, "", cases, valueOptions);
  std::string commands;
  for (const CLI::App* sub : subcommandsOf(cli)) {
    commands += (commands.empty() ? "" : "|") + sub->get_name();
    for (const CLI::App* inner : subcommandsOf(*sub)) commands += "|" + inner->get_name();
  }
  // The spaces around the option list and around $prev make only whole names match. After a value
  // option the function returns with no replies, and "-o default" then falls back to file names.
  return "# bash completion for wildscope, written by `wildscope --bash-completion`\n"
         "_wildscope() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} path=\"\" words i\n"
         "  case \" " + valueOptions.substr(valueOptions.empty() ? 0 : 1) + " \" in\n"
         "    *\" $prev \"*) [[ $prev == --* ]] && return ;;\n"
         "  esac\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    case ${COMP_WORDS[i]} in\n"
         "      " + commands + ") path=\"${path:+$path }${COMP_WORDS[i]}\" ;;\n"
         "    esac\n"
         "  done\n"
         "  case $path in\n" + cases +
         "    *) words=\"\" ;;\n"
         "  esac\n"
         "  COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
         "}\n"
         "complete -o default -F _wildscope wildscope\n";
}

}  // namespace ws
