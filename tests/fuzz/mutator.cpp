/*
 * Makes fuzz inputs by copying a random seed and applying one to four random edits to the copy.
 * Every choice draws from the same generator state, so the inputs depend on the starting seed, the
 * list of seeds and the number of calls made before. Adding, removing or reordering a draw changes
 * all inputs that follow it, and with them the numbers by which a driver finds an input again.
 */
#include "mutator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Korb::Fuzz {
namespace {

// The NUL is built with a count because a plain literal would end at it and give an empty string.
// The long runs of brackets are there to drive recursive readers deep.
const std::vector<std::string>& tokens() {
  static const std::vector<std::string> kTokens = {
      "1e999",
      "-1e999",
      "1e308",
      "4294967297",
      "2147483648",
      "-2147483649",
      "18446744073709551616",
      "-0",
      "0",
      "NaN",
      "null",
      "true",
      "\"",
      "\\",
      "\\u0000",
      "\\ud800",
      "{",
      "}",
      "[",
      "]",
      ",",
      ":",
      "\"\":",
      "\n",
      std::string(1, '\0'),
      "\xc0\xae\xc0\xae\xc0\xaf",
      "\xff",
      "@dialog ",
      "@msgbox ",
      "@file ",
      "@key F1",
      ";",
      "^C",
      std::string(300, '['),
      std::string(100000, '['),
      std::string(4000, 'a'),
  };
  return kTokens;
}

}  // namespace

// The state must not be zero, or the shifts would keep it zero for good; the constructor sets the
// lowest bit for that reason. The multiplication shapes only the returned value and is not stored.
std::uint64_t Mutator::random() {
  // xorshift64*: small, and the same sequence on every machine.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1DULL;
}

void Mutator::mutate(Bytes& input, const std::vector<Bytes>& seeds) {
  // The position may equal the size, so that insertions can also append. Edits that need an
  // existing byte have to allow for that.
  const std::size_t at = below(input.size() + 1);
  switch (below(9)) {
    // Two of the nine outcomes go to numbers, which makes this edit twice as likely as each of the
    // others.
    case 7:
    case 8:
      replaceNumber(input, at);
      break;
    case 0:
      if (!input.empty()) input[std::min(at, input.size() - 1)] ^= static_cast<std::uint8_t>(1u << below(8));
      break;
    case 1:
      input.insert(input.begin() + at, static_cast<std::uint8_t>(random()));
      break;
    case 2:
      // Removes up to 16 bytes, cut off at the end: with 10 bytes, at 8 and a draw of 5, the range
      // is 8 to min(10, 14), so two bytes go. At the very end the range is empty.
      input.erase(input.begin() + at, input.begin() + std::min(input.size(), at + 1 + below(16)));
      break;
    case 3: {
      const std::size_t length = std::min(input.size() - std::min(at, input.size()), below(64));
      // The span is copied first because a vector cannot insert a range of its own elements.
      const Bytes span(input.begin() + at, input.begin() + at + length);
      input.insert(input.begin() + at, span.begin(), span.end());
      break;
    }
    case 4: {
      const Bytes& other = seeds[below(seeds.size())];
      // An empty seed gives from 0 and length 0, so nothing is inserted.
      const std::size_t from = below(other.size());
      const std::size_t length = std::min(other.size() - from, below(256));
      input.insert(input.begin() + at, other.begin() + from, other.begin() + from + length);
      break;
    }
    case 5:
      input.resize(at);
      break;
    default: {
      const std::string& t = tokens()[below(tokens().size())];
      input.insert(input.begin() + at, t.begin(), t.end());
      break;
    }
  }
}

// A number of the text replaced by another that readers get wrong, keeping the text well formed.
void Mutator::replaceNumber(Bytes& input, std::size_t from) {
  static const std::string kNumbers[] = {"1e999",
                                         "-1e999",
                                         "1e308",
                                         "-1e308",
                                         "4294967297",
                                         "2147483648",
                                         "-1",
                                         "0",
                                         "-0.0",
                                         "65536",
                                         "1e-320",
                                         "4097",
                                         "255",
                                         "256",
                                         "3.14159",
                                         "18446744073709551615",
                                         "-9223372036854775809",
                                         "0.5",
                                         "1e20",
                                         "true"};
  const auto isNumberByte = [](std::uint8_t c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
  };
  // The search wants a digit, so a lone e or sign is not taken for a number. It then steps back to
  // the start of the number: in "x=12.5," from the point, it finds the 5, goes back to the 1, and
  // the whole 12.5 is replaced.
  std::size_t start = from;
  while (start < input.size() && !(input[start] >= '0' && input[start] <= '9')) ++start;
  if (start == input.size()) return;
  while (start > 0 && isNumberByte(input[start - 1])) --start;
  std::size_t end = start;
  while (end < input.size() && isNumberByte(input[end])) ++end;
  const std::string& number = kNumbers[below(std::size(kNumbers))];
  input.erase(input.begin() + start, input.begin() + end);
  input.insert(input.begin() + start, number.begin(), number.end());
}

Bytes Mutator::next(const std::vector<Bytes>& seeds) {
  // There must be at least one seed, though a seed itself may be empty.
  Bytes input = seeds[below(seeds.size())];
  for (std::size_t i = 0, count = 1 + below(4); i < count; ++i) {
    mutate(input, seeds);
  }
  if (input.empty()) input.push_back('{');
  return input;
}

}  // namespace Korb::Fuzz
