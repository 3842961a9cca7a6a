// The games tab's periodic work: the auto-replay step, the offer to turn numbered labels
// into moves, and the program's answer in problem mode, at most once per 100 ms.

#include <algorithm>

#include "core/base/clock.h"
#include "core/base/hooks.h"
#include "core/base/list.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/label_conversion.h"
#include "core/command/navigation_commands.h"
#include "core/command/problem_rules.h"
#include "core/command/user_interface.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"

namespace {

constexpr uint64_t kStepSpacingMSec = 100;
constexpr int kIdFindForward = 4097;
constexpr int kAlertFindFailed = 502;
constexpr int kForward = 1;
constexpr int kAnswerConvert = 3;

// A speed other than 0 and 2 gets the normal delay. The result is added to CurrentMSec, so it
// counts in milliseconds.
int SpeedDelay(int speed) {
    switch (speed) {
        case 0:
            return GetIntOption(kOptAutoReplaySpeedSlow);
        case 2:
            return GetIntOption(kOptAutoReplaySpeedFast);
        default:
            return GetIntOption(kOptAutoReplaySpeedNormal);
    }
}

void SetBusy(bool busy) {
    if (gSystemHooks != nullptr) gSystemHooks->SetBusy(busy);
}

void AppendNumbers(String8& text, const List& numbers) {
    for (int i = 0; i < numbers.Count(); ++i) {
        text.Append(" ");
        text.AppendInt(int32_t(numbers.GetAt(i)));
    }
}

// A language text followed by the numbers, or the other text when there are none.
void AppendPart(String8& text, int withNumbers, int without, const List& numbers) {
    if (numbers.IsEmpty()) {
        text.Append(GetLangText(without));
        return;
    }
    text.Append(GetLangText(withNumbers));
    AppendNumbers(text, numbers);
}

}  // namespace

void GamesTab::OnTimer() {
    // A question asked from inside a step runs the event loop, which may call here again.
    if (m_inTimerStep) return;
    uint64_t now = CurrentMSec();
    // A clock that has gone back would otherwise block the work until it passed the old tick
    // again. In the normal case a last tick of 5000 turns away a call at 5060 and lets one at 5100
    // through.
    if (now < m_lastTick) m_lastTick = 0;
    if (now < m_lastTick + kStepSpacingMSec) return;
    m_lastTick = now;
    // An early return added between here and the reset below would leave the flag set, and later
    // calls would return at once.
    m_inTimerStep = true;
    AutoReplayStep(now);
    ConvertLabelsIfPending();
    PlayComputerReplyIfDue();
    m_inTimerStep = false;
}

void GamesTab::AutoReplayStep(uint64_t now) {
    if (!m_autoReplayOn || m_nextReplayStep > now) return;
    // True means that the replay can go on after this step. A branch that leaves it false ends the
    // replay below.
    bool done = false;
    if (m_solutionReplay) {
        Node* current = m_record->CurrentNode();
        CodedMove move;
        if (current != nullptr &&
            PickResponseMove(current, m_record->ToPlay(), GetIntOption(kOptRandomChoice) != 0, move)) {
            bool created = false;
            Node* node = m_record->AddMove(move, true, nullptr, nullptr, &created);
            if (node != nullptr) {
                GoToNodeCmd go(this, kWorksWithoutGame, node);
                if (m_interface != nullptr) {
                    m_interface->Perform(&go);
                } else {
                    go.Perform();
                }
                done = node->FirstSon() != nullptr;
            }
        }
    } else if (GetIntOption(kOptAutoReplayFind) != 0) {
        std::unique_ptr<Command> find = CreateCommand(kIdFindForward, this, false);
        // The search ends the replay when the command cannot be created, when there is no
        // interface to perform it, or when performing it answers false; the alert is posted in
        // each of these cases.
        done = find != nullptr && m_interface != nullptr && m_interface->Perform(find.get());
        if (!done) PostAlert(kAlertFindFailed, 1, true);
    } else {
        GoInDirectionCmd forward(this, kAsksEnabled, kForward);
        if (m_interface != nullptr) {
            m_interface->Perform(&forward);
            // Asked after the step, so the answer holds for the position just reached and says
            // whether a further step forward is possible.
            done = UserInterface::IsEnabled(&forward);
        } else {
            forward.Perform();
            done = forward.IsEnabled();
        }
    }
    // The step may have ended the replay itself (a comment with StopAtComment).
    if (done && m_autoReplayOn) {
        // Counted from the start of the tick: with a delay of 2000, a step begun at 10000 sets
        // 12000 even when it took 500 to perform.
        m_nextReplayStep = now + uint64_t(AutoReplayDelay());
    } else {
        StopAutoReplay();
    }
}

void GamesTab::ConvertLabelsIfPending() {
    Node* current = m_record->CurrentNode();
    // Without a current node the request stays pending for a later tick. Otherwise it is cleared
    // before the question is asked, so one request asks at most once.
    if (!m_labelsPending || current == nullptr) return;
    m_labelsPending = false;
    if (GetIntOption(kOptConvertLabels) == 0) return;
    bool infer = GetIntOption(kOptConvertLabelsAuto) != 0;
    List duplicates, illegal, inferred, missing;
    // This pass creates no nodes; it fills the four lists for the question and answers false when
    // the labels give nothing to convert.
    if (!ConvertLabelsToMoves(m_board, current, m_record->ToPlay(), false, infer, duplicates, illegal, inferred,
                              missing, nullptr)) {
        return;
    }
    const char* separator = "\n\n      ";
    String8 message = GetLangText(3261);
    message.Append(separator);
    AppendPart(message, 3263, 3262, duplicates);
    message.Append(separator);
    AppendPart(message, 3265, 3264, illegal);
    message.Append(separator);
    if (!inferred.IsEmpty()) {
        message.Append(GetLangText(3266));
        AppendNumbers(message, inferred);
        message.Append(separator);
    }
    AppendPart(message, 3268, 3267, missing);
    message.Append("\n\n");
    message.Append(GetLangText(3269));
    PendingAlert question;
    question.text = message;
    question.kind = 2;
    question.document = this;
    int answer = m_interface != nullptr ? m_interface->Ask(nullptr, question) : 0;
    if (answer != kAnswerConvert) return;
    // The question may have run events that moved the current node.
    current = m_record->CurrentNode();
    if (current == nullptr) return;
    Node* last = nullptr;
    m_record->SelectNode(current, false, -1);
    // The lists are worked out again for the node that is current now, so the moves made can
    // differ from those the question described.
    ConvertLabelsToMoves(m_board, current, m_record->ToPlay(), true, infer, duplicates, illegal, inferred, missing,
                         &last);
    if (last == nullptr) return;
    SetDirty(true);
    GoToNode(last, true, -1);
    m_record->Refresh();
}

void GamesTab::StartAutoReplay(bool solution) {
    m_autoReplayOn = true;
    m_solutionReplay = solution;
    m_nextReplayStep = CurrentMSec() + uint64_t(AutoReplayDelay());
    SetBusy(true);
}

// Choosing a speed also starts the replay, and turns a running solution replay into an ordinary
// one.
void GamesTab::SetAutoReplaySpeed(int speed) {
    m_replaySpeed = speed;
    m_autoReplayOn = true;
    m_solutionReplay = false;
    m_nextReplayStep = CurrentMSec() + uint64_t(SpeedDelay(speed));
    SetBusy(true);
    SetIntOption(kOptAutoReplaySetting, speed);
    if (gOptions != nullptr) gOptions->Save();
}

void GamesTab::ShortenAutoReplayWait() {
    // The minimum can bring the next step forward but not put it off. At 4000 with a delay of
    // 1000, a step due at 9000 moves to 5000 and one due at 4300 stays.
    m_nextReplayStep = std::min(m_nextReplayStep, CurrentMSec() + uint64_t(SpeedDelay(m_replaySpeed)));
}
