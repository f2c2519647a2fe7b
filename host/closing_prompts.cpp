/*
 * Puts the closing questions through the shared context. Each question checks its own condition on
 * the options or the date, gives up the keyboard from the saver window, shows a Yes/No box and
 * opens a page only on Yes. The version question also writes the day into options.xml.
 */
#include "host/closing_prompts.h"

#include <ctime>

#include "platform/maker_pages.h"
#include "platform/message_boxes.h"
#include "platform/window_system.h"
#include "settings/options_file.h"
#include "settings/saver_options.h"

namespace aerolume::host {

using platform::Answer;
using platform::Buttons;
using platform::kVersionCheckPage;
using platform::kVotePage;

LocalDay TodayFromLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // A failed conversion gives 0 and 0. This matches neither 3 nor 21, so the version question is
  // skipped.
  if (!localtime_r(&now, &local)) return {};
  // tm_mon counts from 0, so 1 is added to give a month from 1 to 12.
  return {local.tm_mday, local.tm_mon + 1};
}

void ShowClosingPrompts(PromptContext& context, platform::WindowHandle window) {
  AskForVote(context, window);
  AskForVersionCheck(context, window);
}

void AskForVote(PromptContext& context, platform::WindowHandle window) {
  // The count has to be exactly 33, so only that one run asks.
  if (context.options.RunCount != 33) return;
  context.windows.YieldToDialog(window);
  const Answer answer = context.boxes.Show("Thank you for using Aerolume",
                                           "Seems that you like Aerolume! \nWould you be so kind "
                                           "to vote for it? This will help others to find it! ",
                                           Buttons::YesNo);
  if (answer == Answer::Yes) context.system.OpenUrl(kVotePage);
}

void AskForVersionCheck(PromptContext& context, platform::WindowHandle window) {
  // With no today function it behaves as a failed conversion.
  const LocalDay today = context.today ? context.today() : LocalDay{};
  if (today.day != 3 && today.day != 21) return;
  // When the stored day and month already equal today's, the question has been put today. The same
  // day in another month asks again.
  if (today.day == context.options.Day && today.month == context.options.Month) return;
  context.options.Day = today.day;
  context.options.Month = today.month;
  settings::SaveOptions(context.options, context.folders, "options.xml");
  context.windows.YieldToDialog(window);
  const Answer answer = context.boxes.Show(
      "Notification", "Would you like to check if your version of Aerolume is latest?",
      Buttons::YesNo);
  if (answer == Answer::Yes) context.system.OpenUrl(kVersionCheckPage);
}

}  // namespace aerolume::host
