// The reader of IES LM-63 web files. It takes the whole file as text and walks it once: the header
// line and keyword lines up to TILT=, then the numbers, which the format lets run over lines as they
// please (separated by white space or commas). Every fault is named with the file and the line.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "host/win/file_system.h"
#include "hostapi/scene/photometric_web.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace {

// Bounds that no real web reaches (a 0.1-degree grid has 1801 vertical angles), so that a corrupt
// count is refused before anything is kept for it.
constexpr int kMaxVerticalAngles = 2001;
// Enough for a full turn in steps of 0.1 degree: 0 to 360 makes 3601 angles.
constexpr int kMaxHorizontalAngles = 3601;
constexpr int kMaxTiltAngles = 1000;
constexpr int kMaxLamps = 10000;

// Carries the finished message from Cursor::fail up to iesParse, which catches it and turns it
// into a status.
class ReadError {
 public:
  ReadError(std::wstring message) : message(std::move(message)) {}
  std::wstring message;
};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Only s is raised to capitals, so the prefix must be given in capitals. The cast is needed
// because toupper is undefined for the negative values a char above 127 can have.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

// The text a step of the reader walks, with the line it has reached.
class Cursor {
 public:
  // Keeps a view of the text and a reference to the name, so both must outlive the cursor.
  Cursor(std::string_view text, const std::wstring& name) : text_(text), name_(name) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  int line() const { return line_; }

  // The next line without its end; false at the end of the text.
  bool nextLine(std::string_view& out) {
    if (atEnd()) return false;
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
    out = text_.substr(start, pos_ - start);
    // Noted before the line end is skipped, because line_ then counts the next line already and an
    // error about this one needs the old number.
    lineOfLast_ = line_;
    skipLineEnd();
    return true;
  }
  int lineOfLast() const { return lineOfLast_; }

  // The next number; what it stands for goes into the error when it is missing or not a number.
  float number(const char* what) {
    // A run of separators counts as one, so "1,,2" gives 1 and then 2, with no empty field
    // between.
    skipSeparators();
    if (atEnd()) fail(line_, std::string("the file ends where ") + what + " was expected");
    const size_t start = pos_;
    while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != ',') ++pos_;
    lineOfLast_ = line_;
    std::string_view token = text_.substr(start, pos_ - start);
    const std::string_view shown = token;
    // from_chars takes no leading plus, so it is dropped: "+12.5" is read as 12.5. A lone "+" is
    // kept and fails below, and shown still has the token as written for the message.
    if (token.size() > 1 && token.front() == '+') token.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be used up, so "12abc" is refused rather than read as 12. from_chars
    // accepts "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) {
      fail(line_, std::string(what) + " was expected, \"" + std::string(shown.substr(0, 40)) + "\" found");
    }
    return value;
  }

  // A count or a code: a whole number within its bounds.
  int integer(const char* what, int low, int high) {
    const float value = number(what);
    // The number passes through float, so "3.0" counts as 3 while "2.5" is refused. The bounds
    // used in this reader go up to 10000, which a float holds exactly.
    if (value != std::floor(value) || value < float(low) || value > float(high)) {
      fail(lineOfLast_, std::string(what) + " from " + std::to_string(low) + " to " + std::to_string(high) +
                            " was expected, " + shortNumber(value) + " found");
    }
    return int(value);
  }

  [[noreturn]] void failAtNextToken(const std::string& what) {
    skipSeparators();
    const size_t start = pos_;
    while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != ',') ++pos_;
    fail(line_,
         what + ", \"" + std::string(text_.substr(start, std::min<size_t>(pos_ - start, 40))) + "\" found");
  }

  // Only white space and separators are left.
  bool onlySeparatorsLeft() {
    skipSeparators();
    return atEnd();
  }

  [[noreturn]] void fail(int line, const std::string& what) const {
    throw ReadError(name_ + L", line " + std::to_wstring(line) + L": " + Korb::fromUtf8(what));
  }

  static std::string shortNumber(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
  }

 private:
  // Takes \r\n as one line end, and a lone \r or \n as one too, so the line count holds for each
  // style.
  void skipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
  }
  void skipSeparators() {
    while (pos_ < text_.size() && (isSpace(text_[pos_]) || text_[pos_] == ',')) {
      if (text_[pos_] == '\n' || text_[pos_] == '\r') {
        skipLineEnd();
      } else {
        ++pos_;
      }
    }
  }

  std::string_view text_;
  const std::wstring& name_;
  size_t pos_ = 0;
  int line_ = 1;
  int lineOfLast_ = 1;
};

// A first line without a known mark means the 1986 form, where that line is already content;
// readHeader therefore goes on to examine it instead of passing to the next.
IES::Form formOfFirstLine(std::string_view line) {
  line = trimmed(line);
  if (startsWithNoCase(line, "IESNA:LM-63-2002")) return IES::k2002;
  if (startsWithNoCase(line, "IESNA:LM-63-1995")) return IES::k1995;
  if (startsWithNoCase(line, "IESNA91") || startsWithNoCase(line, "IESNA:LM-63-1991")) return IES::k1991;
  return IES::k1986;
}

void addKeywordLine(IES& record, std::string_view line) {
  line = trimmed(line);
  if (line.empty()) return;
  if (line.front() == '[') {
    // "[TEST] ABC" becomes the key TEST with the value ABC. Without a closing bracket the line
    // falls through and is kept as free text.
    const size_t close = line.find(']');
    if (close != std::string_view::npos) {
      const std::wstring key = Korb::fromUtf8(line.substr(1, close - 1));
      const std::wstring value = Korb::fromUtf8(trimmed(line.substr(close + 1)));
      // [MORE] carries on the keyword before it.
      if (key == L"MORE" && !record.keywords.empty()) {
        record.keywords.back().second += L"\n" + value;
      } else {
        record.keywords.emplace_back(key, value);
      }
      return;
    }
  }
  record.keywords.emplace_back(std::wstring(), Korb::fromUtf8(line));  // the 1986 form's free text
}

// The lines up to TILT= and what it says.
void readHeader(Cursor& cursor, IES& record) {
  std::string_view line;
  bool first = true;
  while (cursor.nextLine(line)) {
    if (first) {
      record.form = formOfFirstLine(line);
      first = false;
      if (record.form != IES::k1986) continue;
    }
    const std::string_view text = trimmed(line);
    if (!startsWithNoCase(text, "TILT=")) {
      addKeywordLine(record, text);
      continue;
    }
    const std::string_view tilt = trimmed(text.substr(5));
    // The size test demands the whole word, so "NONE.TLT" is taken for a file name and refused.
    if (startsWithNoCase(tilt, "NONE") && tilt.size() == 4) {
      record.tilt = IES::kTiltNone;
    } else if (startsWithNoCase(tilt, "INCLUDE") && tilt.size() == 7) {
      record.tilt = IES::kTiltInclude;
    } else {
      cursor.fail(cursor.lineOfLast(), "TILT=" + std::string(tilt.substr(0, 60)) +
                                           " names a tilt file of its own, which is not read");
    }
    // Leaves the cursor at the start of the line after TILT=, where the numbers begin.
    return;
  }
  cursor.fail(cursor.line(), "the file ends before its TILT= line");
}

// Angles that only grow, within [low, high].
void readAngles(Cursor& cursor, std::vector<float>& angles, int count, float low, float high,
                const char* what) {
  angles.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const float angle = cursor.number(what);
    if (angle < low || angle > high) {
      cursor.fail(cursor.lineOfLast(), std::string(what) + " " + Cursor::shortNumber(angle) +
                                           " lies outside " + Cursor::shortNumber(low) + " to " +
                                           Cursor::shortNumber(high));
    }
    // Equal angles are refused too: 0, 45, 45 stops at the second 45. The vector starts out empty,
    // as iesParse has cleared the record, so the first angle is compared with nothing.
    if (!angles.empty() && angle <= angles.back()) {
      cursor.fail(cursor.lineOfLast(), std::string(what) + "s out of order: " + Cursor::shortNumber(angle) +
                                           " follows " + Cursor::shortNumber(angles.back()));
    }
    angles.push_back(angle);
  }
}

// Runs only for TILT=INCLUDE, whose block stands between the TILT= line and the lamp data. All
// angles come first, then one factor for each.
void readTilt(Cursor& cursor, IES& record) {
  record.lampGeometry = cursor.integer("a lamp-to-luminaire geometry", 1, 3);
  const int count = cursor.integer("a number of tilt angles", 1, kMaxTiltAngles);
  readAngles(cursor, record.tiltAngles, count, 0, 180, "a tilt angle");
  record.tiltFactors.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const float factor = cursor.number("a tilt factor");
    if (factor < 0) cursor.fail(cursor.lineOfLast(), "a tilt factor below 0");
    record.tiltFactors.push_back(factor);
  }
}

// Reads thirteen numbers by position alone, so a call moved or left out would shift all that
// follow. Lumens, sizes, ballast factors and watts may be any finite number, negative ones
// included.
void readLuminaire(Cursor& cursor, IES& record) {
  record.numberOfLamps = cursor.integer("a number of lamps", 1, kMaxLamps);
  record.lumensPerLamp = cursor.number("lumens per lamp");
  record.candelaMultiplier = cursor.number("a candela multiplier");
  if (!(record.candelaMultiplier > 0))
    cursor.fail(cursor.lineOfLast(), "a candela multiplier above 0 was expected");
  record.numberOfVerticalAngles = cursor.integer("a number of vertical angles", 1, kMaxVerticalAngles);
  record.numberOfHorizontalAngles = cursor.integer("a number of horizontal angles", 1, kMaxHorizontalAngles);
  // Codes 2 and 3 pass this bound so that the message below can tell a type that is not read from
  // a code that is no type at all.
  record.photometricType = cursor.integer("a photometric type", 1, 3);
  if (record.photometricType != 1) {
    cursor.fail(cursor.lineOfLast(), "photometric type " + std::to_string(record.photometricType) +
                                         " is not read; only type C (1) is");
  }
  record.unitsType = cursor.integer("a units type", 1, 2);
  record.width = cursor.number("a width");
  record.length = cursor.number("a length");
  record.height = cursor.number("a height");
  record.ballastFactor = cursor.number("a ballast factor");
  record.ballastLampFactor = cursor.number("a ballast-lamp factor");
  record.inputWatts = cursor.number("input watts");
}

void readValues(Cursor& cursor, IES& record, size_t textSize) {
  // Type C: vertical angles from nadir to zenith, horizontal angles around the light.
  readAngles(cursor, record.verticalAngles, record.numberOfVerticalAngles, 0, 180, "a vertical angle");
  readAngles(cursor, record.horizontalAngles, record.numberOfHorizontalAngles, 0, 360, "a horizontal angle");
  // At their limits the counts give 2001 * 3601 = 7205601 values, kept in one flat list in file
  // order. For a text of 1000 characters the reservation below stops at 501; the extra one is for
  // a last value with no separator after it.
  const size_t count = size_t(record.numberOfVerticalAngles) * size_t(record.numberOfHorizontalAngles);
  // Each value takes two characters at least, which bounds what a false count can reserve.
  record.candelaValues.reserve(std::min(count, textSize / 2 + 1));
  for (size_t i = 0; i < count; ++i) {
    const float value = cursor.number("a candela value");
    if (value < 0) cursor.fail(cursor.lineOfLast(), "a candela value below 0");
    record.candelaValues.push_back(value);
  }
  if (!cursor.onlySeparatorsLeft()) cursor.failAtNextToken("nothing more was expected");
}

// Also empties record.error, so a message must be set after this call.
void clear(IES& record) {
  record = IES{};
}

}  // namespace

IES* IESFiler::iesCreate() {
  return new IES();
}

// Ends the life of a record made by iesCreate, which the caller owns until then; null does
// nothing.
void IESFiler::destroy(IES* record) {
  delete record;
}

Korb::ErrorStatus IESFiler::iesParse(IES* record, std::string_view text, const wchar_t* name) {
  if (record == nullptr) return Korb::eNullPtr;
  clear(*record);
  // A null name becomes an empty one, as a std::wstring must not be built from a null pointer.
  const std::wstring fileName = name != nullptr ? name : L"";
  Cursor cursor(text, fileName);
  try {
    // Each step goes on where the last one left the cursor, so the order is that of the file.
    // Without readTilt an included tilt block would be taken for the lamp data.
    readHeader(cursor, *record);
    if (record->tilt == IES::kTiltInclude) readTilt(cursor, *record);
    readLuminaire(cursor, *record);
    readValues(cursor, *record, text.size());
  } catch (const ReadError& error) {
    // Half-read data is thrown away first, so a failed record holds just its message.
    clear(*record);
    record->error = error.message;
    return Korb::eInvalidInput;
  }
  return Korb::eOk;
}

Korb::ErrorStatus IESFiler::iesRead(IES* record, const wchar_t* fileName) {
  if (record == nullptr) return Korb::eNullPtr;
  clear(*record);
  if (fileName == nullptr || *fileName == 0) {
    record->error = L"no web file was named";
    return Korb::eInvalidInput;
  }
  const std::filesystem::path path = Korb::nativePath(fileName);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // Looking at the size first spares reading a huge file. If the size cannot be had, the read
  // below goes ahead and its status decides.
  if (!ec && size > kMaxFileBytes) {
    record->error =
        std::wstring(fileName) + L": larger than a web file can be (" + std::to_wstring(size) + L" bytes)";
    return Korb::eInvalidInput;
  }
  std::string contents, reason;
  switch (Korb::readRegularFile(path, contents, reason)) {
    case Korb::ReadStatus::kRead:
      break;
    case Korb::ReadStatus::kMissing:
      record->error = std::wstring(fileName) + L": no such file";
      return Korb::eInvalidInput;
    case Korb::ReadStatus::kRefused:
      record->error = std::wstring(fileName) + L": " + Korb::fromUtf8(reason);
      return Korb::eInvalidInput;
  }
  // Tested again on what was read, since the size may have been unknown above or the file may have
  // grown meanwhile.
  if (contents.size() > kMaxFileBytes) {
    record->error = std::wstring(fileName) + L": larger than a web file can be";
    return Korb::eInvalidInput;
  }
  return iesParse(record, contents, fileName);
}
