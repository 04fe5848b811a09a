/*
 * Turns the command line of the desktop host into a HostOptions, writes the help text and works
 * out the default data and asset folders. One table describes the options: parsing looks a name up
 * there and lets the matching row check and store the value, and the help text prints the same
 * rows. Checks of a single value live in its row; rules between options run after the whole list
 * has been read, so the order of arguments does not matter to them. Nothing is printed here:
 * callers get a status, a message or a path back.
 */
#include "host/desktop/driver/HostOptions.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <limits>

#include "host/desktop/driver/EchoText.hpp"

namespace host {

namespace {

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Leaves an empty path empty, since a slash added there would turn "no folder" into the root
// folder.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

/// A whole decimal integer in [low, high]; no sign other than a leading '-', no spaces.
bool parseInteger(const std::string& text, long long low, long long high, long long& out) {
  // Twenty characters hold the longest value of a long long, the minimum with its minus sign. A
  // longer text is refused even when the extra digits are leading zeros.
  if (text.empty() || text.size() > 20) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // strtoll by itself would skip leading spaces and accept a plus sign, so the characters are
    // checked first. A minus counts only in front and with something after it: "-5" passes, "-"
    // and "5-" do not.
    const char c = text[i];
    if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-' && text.size() > 1)) return false;
  }
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good number fail. A text such as 99999999999999999999 passes the checks above and is caught by
  // ERANGE.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || end == nullptr || *end != '\0' || value < low || value > high) return false;
  out = value;
  return true;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height, which parseInteger refuses. Both sizes are written together, only when both are good.
// The lower bound of 1 keeps out 0, which HostOptions uses for the screen size.
bool parseWindowSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long long w = 0, h = 0;
  if (!parseInteger(text.substr(0, x), 1, 16384, w) || !parseInteger(text.substr(x + 1), 1, 16384, h))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

/// One option: its name, the placeholder of its value (empty for a switch), its help line, and
/// what it does with the value (returns the reason when the value is refused, "" when taken).
struct OptionRow {
  const char* name;
  // Must not be null: the parser and the help text read its first character to tell a switch from
  // an option that takes a value.
  const char* value;
  const char* help;
  // The reason is a fragment without the option's name, because parseHostOptions puts name and
  // value in front, as in: option --seed 'abc': wants a whole number of seconds...
  std::function<std::string(HostOptions&, const std::string&)> apply;
};

// Refuses an empty value because an empty path in HostOptions means that the option was not given,
// so "--script=" would otherwise pass unnoticed. Whether the file exists is not looked at here.
std::string setPath(std::string& target, const std::string& value) {
  if (value.empty()) return "needs a file or folder name";
  target = value;
  return "";
}

// Built on the first call and kept until the program ends, so the row pointer that
// parseHostOptions holds stays valid. The lambdas capture nothing and write only to the
// HostOptions handed to them, so the table can serve repeated parses. Rows appear in the help text
// in this order.
const std::vector<OptionRow>& optionRows() {
  static const std::vector<OptionRow> table = {
      {"--headless", "", "run without a window: offscreen drawing, silent sound, virtual clock",
       [](HostOptions& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--frames", "N",
       "frames to run in all (60 a second); headless the default is the script's or the recording's length, "
       "60 without either; with a script, frames beyond its end are added up to N",
       [](HostOptions& o, const std::string& v) {
         // Zero is accepted and differs from leaving the option out: the optional then holds 0
         // rather than nothing.
         long long n = 0;
         if (!parseInteger(v, 0, 100000000, n))
           return std::string("wants a whole number of frames from 0 to 100000000");
         o.frames = n;
         return std::string();
       }},
      {"--script", "FILE", "run the steps of a script (see below)",
       [](HostOptions& o, const std::string& v) { return setPath(o.scriptPath, v); }},
      {"--seed", "N",
       "start the clock the game sees (and seeds its random numbers with) at N seconds since 1970; it "
       "then moves on a second each 60 frames, in the window as headless",
       [](HostOptions& o, const std::string& v) {
         // The bounds match those of the seed line in parseRecording, so a seed taken here can be
         // read back from a recording's header. Change both together.
         long long n = 0;
         if (!parseInteger(v, 0, 253402300799LL, n))
           return std::string("wants a whole number of seconds from 0 to 253402300799");
         o.seed = n;
         return std::string();
       }},
      {"--date", "YYYYMMDD", "fix the local day the game sees",
       [](HostOptions& o, const std::string& v) {
         long long n = 0;
         // The length check asks for all eight digits, so the first day of year 1 is written
         // 00010101 and reads as the lower bound, 10101. The range knows nothing of month lengths:
         // 20240230 lies within it and is turned down by isCalendarDate, which comes last because
         // it needs n filled in.
         if (v.size() != 8 || !parseInteger(v, 10101, 99991231, n) || !isCalendarDate(static_cast<int>(n))) {
           return std::string("wants a calendar date written YYYYMMDD, such as 20240131");
         }
         o.date = static_cast<int>(n);
         return std::string();
       }},
      {"--data-dir", "DIR",
       "writable folder for the profile and copied files (default $XDG_DATA_HOME/zephyrline/, "
       "else ~/.local/share/zephyrline/; with --profile or --replay a fresh folder under $TMPDIR, removed "
       "at the end, so that the player's own profile is left as it is)",
       [](HostOptions& o, const std::string& v) { return setPath(o.dataDir, v); }},
      {"--profile", "FILE",
       "start from the keys and values of a JSON object (true, false or whole numbers, as a dump's "
       "\"profile\" shows them; {} for a fresh one), in a fresh data folder unless --data-dir names one, "
       "whose profile it then replaces",
       [](HostOptions& o, const std::string& v) { return setPath(o.profilePath, v); }},
      {"--assets", "DIR",
       "asset folder (default: the build's asset folder next to the program, then the installed one)",
       [](HostOptions& o, const std::string& v) { return setPath(o.assetsDir, v); }},
      {"--screenshot", "FILE", "write a PNG of the last frame",
       [](HostOptions& o, const std::string& v) { return setPath(o.screenshotPath, v); }},
      {"--dump", "FILE",
       "write a JSON dump (frame, game state, score, profile, scene tree) after the last frame",
       [](HostOptions& o, const std::string& v) { return setPath(o.dumpPath, v); }},
      {"--tall", "", "pretend to be a tall phone with a notch (540 x 1170 screen)",
       [](HostOptions& o, const std::string&) {
         o.tall = true;
         return std::string();
       }},
      {"--no-sdk", "", "run without the platform SDK stand-in",
       [](HostOptions& o, const std::string&) {
         o.noSdk = true;
         return std::string();
       }},
      {"--bot", "", "let the bot play rounds by itself (headless: give --frames)",
       [](HostOptions& o, const std::string&) {
         o.bot = true;
         return std::string();
       }},
      {"--soak", "N",
       "play N rounds by itself across every screen (the bot's play mixed with random taps and presses, "
       "background and foreground, revives with every video outcome, shop and settings visits), checking "
       "the profile at each game-over screen; with --seed it is repeatable; stops with exit status 1 at "
       "the first fault",
       [](HostOptions& o, const std::string& v) {
         long long n = 0;
         if (!parseInteger(v, 1, 100000000, n))
           return std::string("wants a whole number of rounds from 1 to 100000000");
         o.soakRounds = n;
         return std::string();
       }},
      {"--demo", "", "run the engine's demo scene instead of the game",
       [](HostOptions& o, const std::string&) {
         o.demo = true;
         return std::string();
       }},
      {"--show-skeleton", "JSON ATLAS",
       "show a skeleton file with its atlas instead of the game, and list its animations and shortfalls",
       [](HostOptions& o, const std::string& v) { return setPath(o.skeletonJson, v); }},
      {"--animation", "NAME", "with --show-skeleton: the animation to play (default: the file's first)",
       [](HostOptions& o, const std::string& v) {
         // An empty name already stands for the file's first animation in HostOptions.
         if (v.empty()) return std::string("needs an animation name");
         o.skeletonAnimation = v;
         return std::string();
       }},
      {"--show-layout", "FILE",
       "draw one layout file at the visible size instead of the game (headless: 1 frame; with --screenshot "
       "for a picture), after the game's packaged pictures and sprite sheets; no SDK",
       [](HostOptions& o, const std::string& v) { return setPath(o.showLayoutPath, v); }},
      {"--frame", "N",
       "with --show-skeleton: hold the animation at frame N (30 a second, as the editor counts); with "
       "--show-layout: the frame of the layout's timeline to show (60 a second; default 0)",
       [](HostOptions& o, const std::string& v) {
         long long n = 0;
         if (!parseInteger(v, 0, 3000000, n))
           return std::string("wants a whole frame number from 0 to 3000000");
         o.previewFrame = n;
         return std::string();
       }},
      {"--record", "FILE", "record every frame's input into FILE",
       [](HostOptions& o, const std::string& v) { return setPath(o.recordPath, v); }},
      {"--replay", "FILE",
       "play back the input of a recording from the profile it started from (the recording keeps its "
       "--seed, --date and profile), in a fresh data folder unless --data-dir names one",
       [](HostOptions& o, const std::string& v) { return setPath(o.replayPath, v); }},
      {"--window", "WxH",
       "window size in pixels (headless: the picture's size); default: the phone's screen, 540x960 (540x1170 "
       "with --tall), or in the window the largest size of that shape that fits the display with its title "
       "bar",
       [](HostOptions& o, const std::string& v) {
         if (!parseWindowSize(v, o.windowWidth, o.windowHeight))
           return std::string("wants WIDTHxHEIGHT in pixels, such as 540x960");
         return std::string();
       }},
      {"--renderer", "NAME",
       "opengl, opengles2, software or auto (default: auto, OpenGL when it can be had); opengles2 draws with "
       "OpenGL ES 2, as a phone does",
       [](HostOptions& o, const std::string& v) {
         if (v == "auto")
           o.renderer = RendererChoice::Auto;
         else if (v == "opengl")
           o.renderer = RendererChoice::OpenGL;
         else if (v == "opengles2")
           o.renderer = RendererChoice::OpenGLES2;
         else if (v == "software")
           o.renderer = RendererChoice::Software;
         else
           return std::string("wants opengl, opengles2, software or auto");
         return std::string();
       }},
      {"--video", "WHAT",
       "SDK stand-in: rewarded videos finish, abort, never report, or none is ready (default: finish)",
       [](HostOptions& o, const std::string& v) {
         if (v == "finish")
           o.video = VideoOutcome::Finish;
         else if (v == "abort")
           o.video = VideoOutcome::Abort;
         else if (v == "none")
           o.video = VideoOutcome::None;
         else if (v == "never")
           o.video = VideoOutcome::Never;
         else
           return std::string("wants finish, abort, never or none");
         return std::string();
       }},
      {"--verbose", "",
       "show the log's debug lines on standard error too (the thread each SDK callback came on, the game's "
       "callback lines, the sound library's setup)",
       [](HostOptions& o, const std::string&) {
         o.verbose = true;
         return std::string();
       }},
      {"--gdpr", "", "SDK stand-in: ask for privacy consent at start",
       [](HostOptions& o, const std::string&) {
         o.gdpr = true;
         return std::string();
       }},
      {"--gdpr-region", "", "SDK stand-in: the player is in a region where privacy consent applies",
       [](HostOptions& o, const std::string&) {
         o.gdprRegion = true;
         return std::string();
       }},
  };
  return table;
}

}  // namespace

// Splits the number by decimal places: 20240229 gives year 2024, month 2, day 29. 2024 divides by
// 4 and not by 100, so February has 28 + 1 days and the date holds; 19000229 fails, as 1900
// divides by 100 but not by 400. The month is checked before it is used as an index into the table
// of days.
bool isCalendarDate(int yyyymmdd) {
  const int year = yyyymmdd / 10000, month = yyyymmdd / 100 % 100, day = yyyymmdd % 100;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Walks the arguments once, left to right, and stops at the first problem, so the error names only
// that one. Accepted values go straight into result.options, which is why the last of several
// repetitions counts and why a refused result still holds the options read before the fault.
ParsedOptions parseHostOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  auto refuse = [&](const std::string& message) {
    result.status = ParsedOptions::Status::Error;
    result.error = message;
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Looked for only where an option is expected, and before the table lookup, so --help needs no
    // row. Arguments after it are not read, but a bad one before it has already been refused.
    if (arg == "--help" || arg == "-h") {
      result.status = ParsedOptions::Status::Help;
      return result;
    }
    if (arg.rfind("--", 0) != 0)
      return refuse("unexpected argument '" + echoText(arg) + "' (options start with --; see --help)");
    // Only the first '=' separates: "--script=a=b" names the file "a=b". Without one, find gives
    // npos and substr returns the whole argument.
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const OptionRow* known = nullptr;
    // The whole name must match, so --frame and --frames stay two options and abbreviations are
    // unknown.
    for (const OptionRow& s : optionRows()) {
      if (name == s.name) known = &s;
    }
    if (known == nullptr) return refuse("unknown option '" + echoText(name) + "' (see --help)");
    std::string value;
    // The '=' itself is tested, not the text after it, so a switch refuses "--tall=" as well.
    if (known->value[0] == '\0') {
      if (eq != std::string::npos) return refuse("option " + name + " takes no value");
    } else if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // Takes the next argument as it stands, even one starting with a dash, so "--seed -5"
      // reaches the row and is refused with the row's own reason. Advancing i keeps the loop from
      // reading the value as an option.
      value = args[++i];
    } else {
      return refuse("option " + name + " needs a value (" + known->value + ")");
    }
    const std::string reason = known->apply(result.options, value);
    if (!reason.empty()) return refuse("option " + name + " '" + echoText(value) + "': " + reason);
    if (name == "--show-skeleton") {  // its second value, the atlas, is the next argument
      // Applies to both forms, so the atlas is a separate argument after "--show-skeleton=a.json"
      // too. An argument starting with -- is taken for the next option, which means that the atlas
      // was left out.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0 || args[i + 1].empty())
        return refuse("option --show-skeleton needs a skeleton file and its atlas (JSON ATLAS)");
      result.options.skeletonAtlas = args[++i];
    }
  }
  const bool skeleton = !result.options.skeletonJson.empty(), layout = !result.options.showLayoutPath.empty();
  if (skeleton && layout) return refuse("options --show-skeleton and --show-layout cannot be used together");
  // previewFrame is tested for being set, not for its number, so "--frame 0" without a preview is
  // refused as well.
  if ((!skeleton && !result.options.skeletonAnimation.empty()) ||
      (!skeleton && !layout && result.options.previewFrame))
    return refuse("options --animation and --frame go with --show-skeleton (and --frame with --show-layout)");
  // The soak supplies its own play, so other sources of input, and whatever is shown in the game's
  // place, clash with it.
  if (result.options.soakRounds &&
      (result.options.bot || result.options.demo || skeleton || layout ||
       !result.options.scriptPath.empty() || !result.options.replayPath.empty())) {
    return refuse(
        "option --soak plays by itself: it cannot be used with --bot, --demo, --script, --replay, "
        "--show-skeleton or --show-layout");
  }
  if (!result.options.scriptPath.empty() && !result.options.replayPath.empty()) {
    return refuse(
        "options --script and --replay cannot be used together (a replay's input comes from its recording)");
  }
  return result;
}

// Joins the usage lines, one entry for each table row, and a fixed text on scripts, paths,
// callbacks and exit statuses. Only the table part follows the code by itself; the rest has to be
// edited by hand when what it describes changes.
std::string helpText(const std::string& programName) {
  std::string text =
      "Usage: " + programName +
      " [OPTION]...\n"
      "Zephyrline: hold to push the string up, release to let it fall.\n"
      "Play with the left mouse button, a finger, the space bar or a game controller's south button\n"
      "(A); Escape or the controller's Start is the back key; the wheel and the arrow and Page keys\n"
      "scroll the shop; F11 or Alt+Enter fills the screen (remembered); F12 saves a screenshot. Without\n"
      "a display, run with --headless.\n\nOptions:\n";
  for (const OptionRow& s : optionRows()) {
    // Help texts start after 22 characters. "  --seed N" has 10 and is padded; "  --show-skeleton
    // JSON ATLAS" has 28, so its help goes on the next line, indented by 22. A head of exactly 22
    // also breaks, as no space would be left before the help.
    std::string head = std::string("  ") + s.name + (s.value[0] ? std::string(" ") + s.value : std::string());
    if (head.size() < 22)
      head.resize(22, ' ');
    else
      head += "\n" + std::string(22, ' ');
    text += head + s.help + "\n";
  }
  // --help is written out here because it has no row in the table.
  text +=
      "  --help              show this text\n"
      "\nA script has one step a line (# starts a comment); points are in design units:\n"
      "  wait N              run N frames\n"
      "  tap X Y | tap PATH  press and release at a point, or at the centre of the node PATH leads to\n"
      "                      (2 frames)\n"
      "  press X Y | press PATH   put a finger down (1 frame)\n"
      "  move X Y            move the finger that is down (1 frame)\n"
      "  release [X Y | PATH]     lift it, where it is or at the point or node (1 frame)\n"
      "  back                press and release the back key (1 frame)\n"
      "  background | foreground   leave and return to the program\n"
      "  screenshot FILE     write a PNG of what is shown now\n"
      "  dump FILE           write a JSON dump now\n"
      "  callback NAME ARGS...     deliver a platform callback (see below)\n"
      "  sdk NAME ARGS...          make a call into the platform SDK (see below; not recorded)\n"
      "  profile set KEY VALUE     store true, false or a whole number under KEY in the profile\n"
      "  profile delete KEY        delete KEY from the profile\n"
      "A PATH finds a node in the running scene by names and tags, each step below the one before:\n"
      "  Button_5 (the first node of that name), Panel_5/Button_5 (the Button_5 below Panel_5), @12\n"
      "  (the first node tagged 12), Panel_5/@3.\n"
      "\nWith the SDK stand-in (unless --no-sdk), callbacks go through the game's JNI exports:\n"
      "  callback reward finished|notfinished   a rewarded video was watched to the end, or not\n"
      "  callback gdpr CODE                     the SDK asks for privacy consent (0: it does not)\n"
      "  callback ad show|hide|click            a full-screen ad appeared, closed, was clicked\n"
      "  callback localvideo                    the local tutorial video closed\n"
      "  callback privacy webstate|deletedata|email TEXT   the privacy web page reports back\n"
      "and SDK calls go through the game's SDK facade; the stand-in logs what it is asked (sdk: ...):\n"
      "  sdk showRewardVideo                    show a rewarded video (its outcome: --video)\n"
      "  sdk await reward|gdpr [SECONDS]        wait (default 30 s) for the next reward outcome or\n"
      "                                         consent request to arrive\n"
      "  sdk video finish|abort|never|none [MILLIS]   what the next rewarded videos do, and how long\n"
      "                                         they play (default 2000 ms)\n"
      "  sdk rewardReady|isTall|isGdprRegion|versionName   log the SDK's answer\n"
      "  sdk copy                               copy \"temp/challenge\" into the data folder again\n"
      "  sdk submitScore N | gdprResult N | email | privacyEmail | facebook | twitter | instagram |\n"
      "      privacyWeb                         the pages, mails, scores and privacy calls of the game\n"
      "\nExit status:\n"
      "  0  done\n"
      "  1  the command line is well-formed but cannot be carried out: no display, an asset or data\n"
      "     folder that cannot be used (missing, a file, out of reach), an output (--screenshot, --dump,\n"
      "     --record) that cannot be written, the game not starting\n"
      "  2  a bad command line (unknown option, bad value), or a script or recording that cannot be\n"
      "     read, is damaged or fails at a step\n";
  return text;
}

// A relative XDG_DATA_HOME is passed over in favour of HOME, as the XDG base directory
// specification asks. HOME need only be non-empty. "/data" and "/data/" both lead to
// "/data/zephyrline/". The folder is only named here, not created.
std::string defaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return withSlash(xdgDataHome) + "zephyrline/";
  if (home != nullptr && home[0] != '\0') return withSlash(home) + ".local/share/zephyrline/";
  return "/tmp/zephyrline/";
}

// The order of the candidates decides when several exist: a folder beside the program comes first.
// The ".." parts stay in the returned path for the system to resolve. With an empty programDir the
// candidates are relative to the current folder.
std::string findAssetDir(const std::string& programDir) {
  const std::string dir = withSlash(programDir);
  for (const char* candidate : {"assets/", "../../assets/", "../share/zephyrline/assets/"}) {
    std::string path = dir + candidate;
    if (isDirectory(path)) return path;
  }
  return "";
}

}  // namespace host
