/*
 * Splits a number of seconds into hours, minutes and seconds and fills the resource text whose
 * wording fits those amounts.
 */
#include "render/animation/time_left.h"

#include "core/resource_string.h"
#include "hostapi/win/text.h"

namespace {

// The resource of each form: [hours 0, 1, 2 or more][minutes 0, 1, 2 or more][seconds 1 or not].
constexpr unsigned kFormIds[3][3][2] = {
    {{6050, 6051}, {6047, 6046}, {6045, 6044}},
    {{6041, 6040}, {6043, 6042}, {6041, 6040}},
    {{6037, 6036}, {6039, 6038}, {6037, 6036}},
};

// Turns an amount into a table index: 0 and 1 stay, 5 becomes 2.
int countForm(int value) {
  return value >= 2 ? 2 : value;
}

}  // namespace

std::wstring FormatTimeLeft(int seconds) {
  int hours = 0;
  int minutes = 0;
  // 3725 seconds become 62 minutes and 5 seconds, then 1 hour, 2 minutes and 5 seconds, which
  // picks form [1][2][1].
  if (seconds >= 60) {
    minutes = seconds / 60;
    seconds %= 60;
    if (minutes >= 60) {
      hours = minutes / 60;
      minutes %= 60;
    }
  }
  const unsigned id = kFormIds[countForm(hours)][countForm(minutes)][seconds == 1 ? 0 : 1];
  const std::wstring format = resourceString(id);
  // The arguments must match the placeholders of the chosen text: leading zero units are left out,
  // but 3600 seconds still pass 0 minutes.
  if (hours == 0 && minutes == 0) {
    return Korb::formatText(format.c_str(), seconds);
  }
  if (hours == 0) {
    return Korb::formatText(format.c_str(), minutes, seconds);
  }
  return Korb::formatText(format.c_str(), hours, minutes, seconds);
}
