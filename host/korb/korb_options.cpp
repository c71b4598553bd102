/*
 * Turns korb's arguments into a KorbOptions and holds the usage and help texts. parseKorbOptions
 * walks the arguments once, stores each option as it meets it and sets plain names aside. Only
 * after the loop does it check for options that clash and let placePositional decide which name is
 * the drawing and which the script. The first problem ends the parse with a message in error, and
 * options may then be partly filled, so a caller should not use it after a false result. No file
 * is looked at here.
 */
#include "host/korb/korb_options.h"

namespace Korb {

// Printed after the message when the options are wrong, and ahead of kKorbHelp when help is asked
// for. The header's extern declaration gives both constants external linkage, which a const at
// namespace scope would not have by itself.
const char* const kKorbUsage =
    "usage: korb [--module PATH] [--profile DIR] [--save PATH] [--online]\n"
    "            [--material-library PATH | --no-material-library] [DRAWING] [SCRIPT]\n"
    "       korb --help | --version\n";

// One string made of adjacent literals, so each line has to carry its own \n. The options are
// described here by hand: a change to parseKorbOptions has to be made in this text and in
// kKorbUsage as well.
const char* const kKorbHelp =
    "korb opens DRAWING (a new drawing without one), loads the module, runs SCRIPT as typed at the\n"
    "command line and prints the command line as a user sees it.\n"
    "\n"
    "  DRAWING          a drawing file (.json)\n"
    "  SCRIPT           a script file (.scr or .txt), or - for standard input; without a script korb\n"
    "                   reads standard input when it is a terminal\n"
    "  --module PATH    the module to load (default: NyDovrane.oxm next to korb); its folder becomes\n"
    "                   the host's module folder\n"
    "  --profile DIR    the user profile folder (registry values, dialog data, palette state)\n"
    "  --save PATH      save the drawing to PATH at the end\n"
    "  --online         the host reports an internet connection (korb still opens and downloads\n"
    "                   nothing; it prints what it was asked to do)\n"
    "  --material-library PATH   the material library registered at the start (default: the\n"
    "                   sample library the build writes);  --no-material-library  none\n"
    "  --help           this help;  --version  the versions of korb and of the module\n"
    "\n"
    "Script: one line per input. A command name, or the answer to the open prompt; an empty line is\n"
    "Enter, ^C is Escape, ; starts a comment. Lines for the windows the module shows:\n"
    "  @msgbox Yes                          a message box's button\n"
    "  @taskdialog 1001 [check]             a task dialog's button (and its check box)\n"
    "  @file NAME | @file filter N [NAME] | @file cancel     a file dialog\n"
    "  @file preview NAME FILE.png                           type NAME, save the dialog's preview pane\n"
    "  @dialog ID text T | check | uncheck | choose ITEM | index N | press | up | down | slide N\n"
    "  @dialog ID click | doubleclick M/D/YYYY   a day of a month calendar\n"
    "  @dialog ID save FILE.png                   saves what the control shows as a PNG file\n"
    "  @dialog ID drag ROW onto ID [ROW] | click ROW column N | header N     a list view\n"
    "  @dialog ok | @dialog cancel          the open dialog\n"
    "  @key F1                              a key where the focus is\n"
    "  @menu TEXT | @menu SUB > ITEM | @menu ID | @menu cancel   a popup menu's item\n"
    "BROWSER, then one of: list | library LIB > MATERIAL | drawing MATERIAL | filter F |\n"
    "  run COMMAND [NAME] | key K | drag X,Y [ctrl] | dragtext X,Y TEXT   what the user does at the\n"
    "  material browser (drag: the selected library material onto a pixel of the view)\n"
    "EDITOR, then one of: set PROPERTY = VALUE | tab T | name N | description D | texture PROPERTY |\n"
    "  map FILE | scale W,H | list           what the user does at the material editor\n"
    "TOOLPALETTE, then one of: list | tools PALETTE | properties PALETTE > TOOL   the tool palettes\n"
    "  (kept in the profile folder) and a tool's \"Properties...\" menu item\n"
    "Lines that act on a shown palette:\n"
    "  @inspector PROPERTY choose V | text V | index N | dialog    a property of its inspector\n"
    "  @inspector button CATEGORY           a category's command button\n"
    "  (@inspector lines also act on the inspector of an open dialog, among its @dialog lines)\n"
    "  @properties [PROPERTY choose V | text V | index N | dialog]   the properties palette (of the\n"
    "                                       pick-first set): printed, or a property set\n"
    "  @pane TITLE minimize | restore       a pane's chevron;  @palette  the shown palettes again\n"
    "  @palette SET click|dblclick|rclick ROW [ctrl] [shift] | hover ROW [COLUMN] | key KEY\n"
    "           | header COLUMN | menu | show\n"
    "                                       the user at a palette's list (korb prints what it shows)\n"
    "\n"
    "Exit status: 0 when nothing failed; else the sum of: 1 korb could not start (an option, the\n"
    "drawing or the script), 2 the module could not be loaded, 4 a line was refused (an unknown\n"
    "command, a line that cannot be read), 8 a render failed or was cancelled while it ran, 16 an\n"
    "image, a video or the drawing could not be written. The last line says what failed.\n";

// Judges the name alone, and the case of letters counts: run.scr is a script, RUN.SCR is not. A
// file called just .scr is not one either, since a leading dot does not start an extension.
bool looksLikeScript(const std::filesystem::path& name) {
  const std::string extension = name.extension().string();
  return name == "-" || extension == ".scr" || extension == ".txt";
}

namespace {

// Sorts out the names that belong to no option. None at all is fine and leaves both unset. A lone
// run.scr becomes the script and a lone plan.json the drawing.
bool placePositional(const std::vector<std::string>& positional, KorbOptions& options, std::string& error) {
  if (positional.size() > 2) {
    error = "too many arguments";
    return false;
  }
  // With two names the position decides, so the script may have any extension: "plan.json
  // steps.dat" runs steps.dat.
  if (positional.size() == 2) {
    options.drawing = positional[0];
    options.script = positional[1];
  } else if (positional.size() == 1) {
    if (looksLikeScript(positional[0])) {
      options.script = positional[0];
    } else {
      options.drawing = positional[0];
    }
  }
  // Can only be true when two names were given, since a single script name was stored as the
  // script above. It catches the swapped order "run.scr plan.json", and also "- run.scr".
  if (options.drawing && looksLikeScript(*options.drawing)) {
    error = options.drawing->string() + ": not a drawing (the drawing comes before the script)";
    return false;
  }
  return true;
}

}  // namespace

// When an option that takes a value is repeated, the last one wins. Help and version are only
// recorded here, so "--help --bogus" still fails with the unknown option.
bool parseKorbOptions(const std::vector<std::string>& args, KorbOptions& options, std::string& error) {
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the option's value and moves the loop's own index on, so that the
    // value is not parsed again as an option or a name. The value is not examined: "--save
    // --online" saves to a file named --online and does not set the online flag.
    auto value = [&](std::filesystem::path& out) {
      // An option at the very end has nothing to take. Neither the index nor the target has
      // changed at this point.
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (arg == "--module") {
      // An empty path stands for an option that was not given, so an empty value here has the same
      // effect as leaving the option out.
      if (!value(options.module)) return false;
    } else if (arg == "--profile") {
      if (!value(options.profile)) return false;
    } else if (arg == "--save") {
      // The helper fills a plain path while the field is an optional, so the value goes through a
      // local. The field stays unset when the value is missing.
      std::filesystem::path path;
      if (!value(path)) return false;
      options.save = path;
    } else if (arg == "--online") {
      options.online = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--material-library") {
      std::filesystem::path path;
      if (!value(path)) return false;
      options.materialLibrary = path;
    } else if (arg == "--no-material-library") {
      options.noMaterialLibrary = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      // A lone dash does not come here: it goes on to the names, where it means standard input. A
      // file whose name starts with a dash can be given as ./-name.
      error = "unknown option " + arg;
      return false;
    } else {
      // Names may stand before, between or after the options, since only their order among
      // themselves counts.
      positional.push_back(arg);
    }
  }
  // Checked after the loop so that the clash is found whichever of the two comes first.
  if (options.materialLibrary && options.noMaterialLibrary) {
    error = "--material-library and --no-material-library exclude each other";
    return false;
  }
  return placePositional(positional, options, error);
}

}  // namespace Korb
