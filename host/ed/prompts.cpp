/*
 * Turns lines read through readAnswer into typed results with RT status codes. nyedInitGet leaves
 * rules and keywords in a shared slot, and the next prompt that reads an answer empties it, so
 * they must be set again before each prompt that needs them. The value prompts share the loop in
 * ask, which looks for a cancel, Enter and keywords before a parser sees the text. A keyword taken
 * there goes to a second shared slot, where nyedGetInput finds it after RTKWORD.
 */
#include "hostapi/ed/prompts.h"

#include <cwchar>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "host/ed/command_line.h"
#include "host/ed/prompt_input.h"
#include "host/testkit/failures.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/win/text.h"

namespace {

struct Keyword {
  std::wstring local;
  std::wstring global;
};

struct PromptRules {
  int rules = 0;
  std::vector<Keyword> keywords;
};

PromptRules& nextRules() {
  static PromptRules rules;
  return rules;
}

std::wstring& lastKeyword() {
  static std::wstring keyword;
  return keyword;
}

std::vector<std::wstring> words(const std::wstring& text) {
  std::wistringstream in(text);
  std::vector<std::wstring> list;
  for (std::wstring word; in >> word;) {
    list.push_back(word);
  }
  return list;
}

// The first underscore parts local names from global ones, paired by position: "Ja Nein_Yes No"
// gives Ja/Yes and Nein/No. A local name without a partner is its own global name, surplus global
// names are dropped, and null text gives no keywords.
std::vector<Keyword> parseKeywords(const wchar_t* text) {
  std::vector<Keyword> keywords;
  if (text == nullptr) {
    return keywords;
  }
  const std::wstring all = text;
  const auto split = all.find(L'_');
  // Without an underscore split is npos, and substr(0, npos) takes the whole text.
  const std::vector<std::wstring> local = words(all.substr(0, split));
  const std::vector<std::wstring> global =
      split == std::wstring::npos ? local : words(all.substr(split + 1));
  for (size_t i = 0; i < local.size(); ++i) {
    keywords.push_back({local[i], i < global.size() ? global[i] : local[i]});
  }
  return keywords;
}

// The short form: the keyword's capital letters (and digits) in order, else the whole word.
std::wstring shortForm(const std::wstring& keyword) {
  std::wstring letters;
  for (wchar_t c : keyword) {
    if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
      letters.push_back(c);
    }
  }
  return letters.empty() ? keyword : letters;
}

// A leading underscore makes the typed word match global names instead of local ones; the result
// is the global name either way. With LWeight and LType, "lt" finds LType by its short form, while
// "l" begins both and finds nothing.
std::optional<std::wstring> matchKeyword(const std::vector<Keyword>& keywords, const std::wstring& typed) {
  const bool global = !typed.empty() && typed.front() == L'_';
  const std::wstring word = global ? typed.substr(1) : typed;
  // Full names and short forms go first, and the first in the list wins. With Close and CReate,
  // "c" takes Close here; as a mere beginning it would be ambiguous.
  for (const Keyword& keyword : keywords) {
    const std::wstring& name = global ? keyword.global : keyword.local;
    if (Korb::equalsNoCase(word, name) || Korb::equalsNoCase(word, shortForm(name))) {
      return keyword.global;
    }
  }
  // An unambiguous beginning of a keyword's name.
  std::optional<std::wstring> found;
  for (const Keyword& keyword : keywords) {
    const std::wstring& name = global ? keyword.global : keyword.local;
    // A lone "_" leaves an empty word, which would otherwise count as the beginning of every name.
    if (!word.empty() && word.size() <= name.size() && Korb::equalsNoCase(name.substr(0, word.size()), word)) {
      if (found) {
        return std::nullopt;
      }
      found = keyword.global;
    }
  }
  return found;
}

// Reads answers until one is taken: `parse` answers true for a value it took. Enter, a keyword and
// a cancel end the prompt too.
template <typename Parse>
int ask(const wchar_t* prompt, const wchar_t* wrongKindMessage, Parse parse) {
  // Taken once, before the loop: each repeat of this prompt obeys the same rules, and the slot is
  // already empty for the next prompt.
  const PromptRules rules = std::exchange(nextRules(), {});
  for (;;) {
    std::wstring answer;
    if (!Korb::readAnswer(prompt != nullptr ? prompt : L"", answer) || answer == L"^C") {
      return RTCAN;
    }
    if (answer.empty()) {
      if ((rules.rules & RSG_NONULL) == 0) {
        return RTNONE;
      }
      Korb::CommandLine::instance().print(L"Requires a value.\n");
      continue;
    }
    // Keywords come before the parser, so a keyword named "2" wins over the number 2.
    if (auto keyword = matchKeyword(rules.keywords, answer)) {
      lastKeyword() = *keyword;
      return RTKWORD;
    }
    // The parser answers RTREJ for a value of the right kind that breaks a sign rule and RTERROR
    // for the wrong kind; this chooses the message below.
    const int parsed = parse(answer, rules.rules);
    if (parsed == RTNORM) {
      return RTNORM;
    }
    // Any text the parser refused, for its sign too, is handed back as typed.
    if ((rules.rules & RSG_OTHER) != 0) {
      lastKeyword() = answer;
      return RTKWORD;
    }
    Korb::CommandLine::instance().print(parsed == RTREJ ? L"Value must be positive and nonzero.\n"
                                                        : std::wstring(wrongKindMessage) + L"\n");
  }
}

// The whole text must be used up, so "12x" and "3.5" fail. Digits beyond long long clamp to its
// limits, which the range test in nyedGetInt then refuses.
bool wholeNumber(const std::wstring& text, long long& value) {
  wchar_t* end = nullptr;
  value = std::wcstoll(text.c_str(), &end, 10);
  return end != text.c_str() && *end == 0;
}

bool realNumber(const std::wstring& text, double& value) {
  wchar_t* end = nullptr;
  value = std::wcstod(text.c_str(), &end);
  return end != text.c_str() && *end == 0;
}

int checkSign(double value, int rules) {
  if ((rules & RSG_NOZERO) != 0 && value == 0) {
    return RTREJ;
  }
  if ((rules & RSG_NONEG) != 0 && value < 0) {
    return RTREJ;
  }
  return RTNORM;
}

// Two numbers are enough: z then comes from the base point, or is 0 without one. "3,4" with a base
// z of 5 gives 3,4,5. The result is written only once the text is accepted.
int askPoint(const wchar_t* prompt, const ads_point basePoint, ads_point result) {
  return ask(prompt, L"Point or option keyword required.", [&](const std::wstring& text, int) {
    double p[3] = {0, 0, 0};
    const int read = std::swscanf(text.c_str(), L"%lf,%lf,%lf", &p[0], &p[1], &p[2]);
    if (read < 2) {
      return RTERROR;
    }
    if (read == 2 && basePoint != nullptr) {
      p[2] = basePoint[2];
    }
    for (int i = 0; i < 3; ++i) {
      result[i] = p[i];
    }
    return RTNORM;
  });
}

}  // namespace

int nyedInitGet(int rules, const wchar_t* keywords) {
  nextRules() = {rules, parseKeywords(keywords)};
  return RTNORM;
}

// Values are held to 16 bits although the result is an int: 40000 gets the wrong-kind message and
// the prompt repeats. A null result still runs the prompt and answers its status.
int nyedGetInt(const wchar_t* prompt, int* result) {
  return ask(prompt, L"Requires an integer value.", [&](const std::wstring& text, int rules) {
    long long value = 0;
    if (!wholeNumber(text, value) || value < -32768 || value > 32767) {
      return RTERROR;
    }
    const int sign = checkSign(static_cast<double>(value), rules);
    if (sign == RTNORM && result != nullptr) {
      *result = static_cast<int>(value);
    }
    return sign;
  });
}

int nyedGetReal(const wchar_t* prompt, double* result) {
  return ask(prompt, L"Requires numeric value.", [&](const std::wstring& text, int rules) {
    double value = 0;
    if (!realNumber(text, value)) {
      return RTERROR;
    }
    const int sign = checkSign(value, rules);
    if (sign == RTNORM && result != nullptr) {
      *result = value;
    }
    return sign;
  });
}

// Waiting rules are dropped unused, so Enter is a normal, empty answer here. Without allowBlanks
// the text ends at its first blank: "two words" gives "two".
int nyedGetString(int allowBlanks, const wchar_t* prompt, std::wstring* result) {
  nextRules() = {};
  std::wstring answer;
  if (!Korb::readAnswer(prompt != nullptr ? prompt : L"", answer) || answer == L"^C") {
    return RTCAN;
  }
  if (allowBlanks == 0) {
    answer = answer.substr(0, answer.find(L' '));
  }
  if (result != nullptr) {
    *result = answer;
  }
  return RTNORM;
}

// The parser refuses everything, so only a keyword, free text under RSG_OTHER, Enter or a cancel
// ends the prompt. RTKWORD becomes RTNORM for the caller; Enter clears the result, a cancel leaves
// it alone.
int nyedGetKword(const wchar_t* prompt, std::wstring* result) {
  const int status =
      ask(prompt, L"Invalid option keyword.", [](const std::wstring&, int) { return RTERROR; });
  if (status == RTKWORD) {
    if (result != nullptr) {
      *result = lastKeyword();
    }
    return RTNORM;
  }
  if (status == RTNONE && result != nullptr) {
    result->clear();
  }
  return status;
}

int nyedGetPoint(const ads_point basePoint, const wchar_t* prompt, ads_point result) {
  // A test may have the prompt answer an error, as a host's input device that fails would.
  if (Korb::Testkit::shouldFail(L"getPoint")) return RTERROR;
  return askPoint(prompt, basePoint, result);
}

int nyedGetCorner(const ads_point basePoint, const wchar_t* prompt, ads_point result) {
  return askPoint(prompt, basePoint, result);
}

// Reading does not empty the slot: the same keyword is answered until a prompt takes another.
int nyedGetInput(std::wstring* result) {
  if (Korb::Testkit::shouldFail(L"getInput")) return RTERROR;
  if (result != nullptr) {
    *result = lastKeyword();
  }
  return RTNORM;
}
