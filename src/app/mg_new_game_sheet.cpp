/*
 * Builds the new-game dialog in its constructor: buttons first, then six label and pop-up rows,
 * the tab order and finally fixed frames computed from size hints. Each pop-up fills itself from
 * the options under its command id, and nothing is written back until OK has every pop-up save its
 * own choice. Until then the only link between rows is the board size, which retitles the time
 * items. Both ways out end in done with a code of the sheet's own.
 */
#include "app/mg_new_game_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <iterator>

#include "app/mg_pop_up_command.h"
#include "kit/kit_fonts.h"
#include "kit/string_bridge.h"

namespace {

constexpr int kOkTextId = 1;
constexpr int kCancelTextId = 2;
constexpr int kTitleTextId = 201;
constexpr int kBoardSizeTextId = 3355;
// The standard spaces of the layout: between neighbours and to the window's edge.
constexpr int kSpacing = 8;
constexpr int kEdge = 20;

}  // namespace

MgNewGameSheet::MgNewGameSheet(const QRect& contentRect, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // The font comes before the controls, which inherit it: their size hints are measured just
    // once, at the end of addAllControls.
    setFont(SystemFontOfSize(kSystemFontSize, false));
    // Only the size: a place of its own (the screen's corner) kept the dialog from
    // opening over its window.
    resize(contentRect.size());
    setWindowTitle(LocalizedQString(kTitleTextId));
    addAllControls();
}

QPushButton* MgNewGameSheet::createButtonWithID(int textId, void (MgNewGameSheet::*action)()) {
    auto* button = new QPushButton(LocalizedQString(textId), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused Cancel would
    // then take Return away from OK.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

QLabel* MgNewGameSheet::createLabelWithID(int textId) {
    QString text = LocalizedQString(textId);
    if (!text.endsWith(QLatin1Char(':'))) text += QLatin1Char(':');
    auto* label = new QLabel(text, this);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// The pop-up starts without items and shows the text only as a placeholder, which addItemsForCmd
// clears when it fills the pop-up.
MgPopUpCommand* MgNewGameSheet::createPopupWithID(int textId) {
    auto* popUp = new MgPopUpCommand(this);
    popUp->setPlaceholderText(LocalizedQString(textId));
    return popUp;
}

void MgNewGameSheet::addAllControls() {
    m_okButton = createButtonWithID(kOkTextId, &MgNewGameSheet::okAction);
    m_cancelButton = createButtonWithID(kCancelTextId, &MgNewGameSheet::cancelAction);
    // Return presses OK; Escape reaches reject, which is Cancel.
    m_okButton->setDefault(true);

    // The references bind to the sheet's own pointer fields, so assigning through a row sets the
    // field itself.
    struct Row {
        QLabel*& label;
        MgPopUpCommand*& popUp;
        int textId;
        int commandId;
    };
    const Row rows[] = {
        {m_whiteLabel, m_whitePlayer, MgPopUpCommand::kWhitePlayer, MgPopUpCommand::kWhitePlayer},
        {m_blackLabel, m_blackPlayer, MgPopUpCommand::kBlackPlayer, MgPopUpCommand::kBlackPlayer},
        {m_boardSizeLabel, m_boardSize, kBoardSizeTextId, MgPopUpCommand::kBoardSize},
        {m_handicapLabel, m_handicap, MgPopUpCommand::kHandicap, MgPopUpCommand::kHandicap},
        {m_rulesLabel, m_rules, MgPopUpCommand::kRules, MgPopUpCommand::kRules},
        {m_timeLabel, m_time, MgPopUpCommand::kTimeSetting, MgPopUpCommand::kTimeSetting},
    };
    // The board size signal is connected only after this loop. Filling the third row already
    // selects a size, and boardSizeChosen would then reach for m_time, which is still null until
    // the sixth row is made.
    for (const Row& row : rows) {
        row.label = createLabelWithID(row.textId);
        row.popUp = createPopupWithID(kOkTextId);
        row.popUp->addItemsForCmd(row.commandId);
    }
    // The time items name minutes for a board size: they follow the size chosen here.
    connect(m_boardSize, &QComboBox::currentIndexChanged, this, &MgNewGameSheet::boardSizeChosen);
    // The keyboard starts at the first pop-up and goes down the rows, then to the buttons
    // left to right; made first, the buttons would come first.
    QWidget* order[] = {m_whitePlayer, m_blackPlayer, m_boardSize, m_handicap, m_rules, m_time, m_cancelButton,
                        m_okButton};
    // Each call links one neighbouring pair, so the chain follows the array from front to back.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    m_whitePlayer->setFocus(Qt::OtherFocusReason);
    // Layout comes last because the pop-ups' size hints depend on the items they hold.
    layOutControls();
}

void MgNewGameSheet::boardSizeChosen() {
    bool read = false;
    // Takes the number in front of the first blank: "  9 x 9" is trimmed to "9 x 9" and gives 9.
    // With nothing selected the text yields no number, and the time items keep their titles.
    const int size = m_boardSize->currentText().trimmed().section(QLatin1Char(' '), 0, 0).toInt(&read);
    if (read) m_time->retitleTimeItemsForBoardSize(size);
}

void MgNewGameSheet::layOutControls() {
    QLabel* labels[] = {m_whiteLabel, m_blackLabel, m_boardSizeLabel, m_handicapLabel, m_rulesLabel, m_timeLabel};
    MgPopUpCommand* popUps[] = {m_whitePlayer, m_blackPlayer, m_boardSize, m_handicap, m_rules, m_time};
    int labelWidth = 0, popUpWidth = 0, popUpHeight = 0;
    for (const QLabel* label : labels) labelWidth = std::max(labelWidth, label->sizeHint().width());
    for (const MgPopUpCommand* popUp : popUps) {
        popUpWidth = std::max(popUpWidth, popUp->sizeHint().width());
        popUpHeight = std::max(popUpHeight, popUp->sizeHint().height());
    }
    // Cancel and OK are of equal size.
    const QSize button = m_okButton->sizeHint().expandedTo(m_cancelButton->sizeHint());
    // The wider of the pop-up rows and the button row decides. With labels of 100, pop-ups of 200
    // and buttons of 80, the rows need 20 + 100 + 8 + 200 + 20 = 348 and the buttons 208, so the
    // width is 348.
    const int width = std::max(kEdge + labelWidth + kSpacing + popUpWidth + kEdge,
                               kEdge + 2 * button.width() + kSpacing + kEdge);
    // Labels right-aligned in one column, pop-ups of one width in a second, rows stacked.
    const int popUpX = width - kEdge - popUpWidth;
    int y = kEdge;
    for (int row = 0; row < 6; ++row) {
        popUps[row]->setGeometry(popUpX, y, popUpWidth, popUpHeight);
        const QSize label = labels[row]->sizeHint();
        // The label ends kSpacing left of the pop-ups and is centred on its row: a label 16 high
        // beside a pop-up 26 high starts 5 lower.
        labels[row]->setGeometry(popUpX - kSpacing - label.width(), y + (popUpHeight - label.height()) / 2,
                                 label.width(), label.height());
        y += popUpHeight + kSpacing;
    }
    // After the loop y already includes the gap below the last row.
    m_okButton->setGeometry(width - kEdge - button.width(), y, button.width(), button.height());
    m_cancelButton->setGeometry(width - kEdge - 2 * button.width() - kSpacing, y, button.width(), button.height());
    // Replaces the size set in the constructor and keeps the user from resizing, as no frame is
    // computed again.
    setFixedSize(width, y + button.height() + kEdge);
}

// The two arrays run in parallel, so entry i of one must belong to entry i of the other. Black
// comes before White here, unlike in the layout.
void MgNewGameSheet::okAction() {
    const int order[] = {MgPopUpCommand::kBlackPlayer, MgPopUpCommand::kWhitePlayer, MgPopUpCommand::kBoardSize,
                         MgPopUpCommand::kHandicap,    MgPopUpCommand::kRules,       MgPopUpCommand::kTimeSetting};
    MgPopUpCommand* popUps[] = {m_blackPlayer, m_whitePlayer, m_boardSize, m_handicap, m_rules, m_time};
    for (int i = 0; i < 6; ++i) popUps[i]->saveOptionsForCmd(order[i]);
    // The code is neither Accepted nor Rejected, so QDialog emits only finished, not accepted or
    // rejected; a caller has to look at the result code.
    done(kContinue);
}

void MgNewGameSheet::cancelAction() { done(kStop); }

// QDialog's own reject would end with Rejected, which is 0, instead of kStop.
void MgNewGameSheet::reject() { cancelAction(); }
