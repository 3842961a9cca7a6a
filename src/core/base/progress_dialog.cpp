/*
 * Turns file and game counters into a status line and a progress value, but only when a counter
 * reaches a step, so long runs do not update for every item. StepIfDue makes that choice, then has
 * FormatProgress build the text.
 */
#include "core/base/progress_dialog.h"

#include <algorithm>

#include "core/settings/text_lookup.h"

namespace {

constexpr int kDuplicatesTextId = 3220;

}  // namespace

void ProgressDialog::StepIfDue() {
    bool filesDue = false;
    if (filesDone > 99 || filesTotal > 99) {
        int most = std::max(filesTotal, filesDone);
        // A total of 300 gives a step of 6, 1200 gives 20; the equality test below reports the
        // last file even off a step.
        int step = most >= 550 ? (most / 500) * 10 : most / 50;
        if (step == 0) step = 1;
        filesDue = filesDone % step == 0 || filesDone == filesTotal;
    }
    // 2570 games give 25, rounded down to 20; below 100 games the quotient is 0 and max makes it
    // 1.
    int gameStep = gamesTotal != 0 ? gamesTotal / 100 : 100;
    if (gameStep >= 11) gameStep -= gameStep % 10;
    bool gamesDue = gamesDone != 0 && (gamesDone % std::max(gameStep, 1) == 0 || gamesDone == gamesTotal);
    if (!filesDue && !gamesDue) return;
    String8 line;
    FormatProgress(line);
    SetStatus(line);
    if (filesTotal <= 99 && gamesTotal != 0) {
        ShowProgress(gamesDone, gamesTotal, filePercent);
    } else {
        ShowProgress(filesDone, filesTotal, filePercent);
    }
}

void ProgressDialog::FormatProgress(String8& out) const {
    out.Clear();
    if (filesTotal >= 2) {
        out.AppendInt(filesDone);
        out.Append(" / ");
        out.AppendFileCount(filesTotal);
    } else if (filesDone > 1) {
        out.AppendFileCount(filesDone);
    }
    if (gamesDone > 1 || gamesTotal >= 2) {
        // The comma is needed only after a file part, which is left out for a single file.
        if (!out.IsEmpty()) out.Append(",  ");
        if (gamesTotal >= 2) {
            out.AppendInt(gamesDone);
            out.Append(" / ");
            out.AppendGameCount(gamesTotal);
        } else {
            out.AppendGameCount(gamesDone);
        }
    }
    if (duplicates > 0) {
        String8 text = GetLangText(kDuplicatesTextId);
        text.ReplaceCharWithInt('^', duplicates);
        out.Append(" (");
        out.Append(text);
        out.Append(")");
    }
}
