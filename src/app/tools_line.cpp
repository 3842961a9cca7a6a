/*
 * Lays out a title at the left and command buttons in right-aligned columns, and colours the title
 * by the state of the command in the row's tag. The constructor creates the label, so the other
 * methods use it without a null test. Buttons are added afterwards, and their number decides how
 * much room the title gets. Enabled and checked states are asked for again at each draw rather
 * than pushed in by the commands.
 */
#include "app/tools_line.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "app/tools_button.h"
#include "app/tools_line_label.h"
#include "core/view/colors.h"
#include "kit/color_bridge.h"
#include "kit/kit_fonts.h"
#include "kit/string_bridge.h"

namespace {

constexpr int kGapCommandId = 4279;
constexpr int kButtonsPerLine = 5;
constexpr int kNonSelectableAlpha = 196;
constexpr int kLabelLeft = 10;
constexpr int kLabelWidth = 104;
constexpr int kLabelGap = 6;
constexpr double kToolsLabelFontSize = 16;
constexpr double kMinToolsLabelFontSize = 12;

}  // namespace

ToolsLine::ToolsLine(const QRect& frame, int strID, bool selectable, GamesTab* tab, QObject* target, QWidget* parent)
    : NSUIView(frame, parent),
      m_strID(strID),
      m_selectable(selectable),
      m_shortLineOnTop(strID == 337 || strID == 312),
      m_gamesTab(tab),
      m_tintColor(ToolsTintColor()),
      m_target(target) {
    createLabel(strID);
    m_label->setTarget(target);
}

ToolsLineLabel* ToolsLine::createLabel(int strID) {
    m_label = new ToolsLineLabel(this);
    m_label->setTag(strID);
    m_label->setText(LocalizedQString(strID));
    m_label->setFont(SystemFontOfSize(kToolsLabelFontSize, true));
    m_label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColorFromRGBA(ColorForIndex(13)));
    m_label->setPalette(palette);
    return m_label;
}

// The order of adding is the order of the columns. The row becomes the Qt parent and so the owner,
// while m_buttons only refers to the button. Changing the parent hides a widget, hence the call to
// show().
void ToolsLine::addButton(QAbstractButton* button) {
    m_buttons.push_back(button);
    button->setParent(this);
    button->show();
}

void ToolsLine::switchToTab(GamesTab* tab, QObject* target) {
    m_gamesTab = tab;
    m_target = target;
    m_label->setTarget(target);
    for (QObject* child : children()) {
        if (auto* button = dynamic_cast<ToolsButton*>(child)) button->setGamesTab(tab, target);
    }
}

QRect ToolsLine::labelRect() const {
    const QFontMetricsF metrics(m_label->font());
    const double textHeight = metrics.height();
    // Centres the text in the first line of buttons, 40 high and starting at 4: a text height of
    // 20 gives a top of 10 + 4 = 14.
    return QRectF(kLabelLeft, (40 - textHeight) * 0.5 + 4, kLabelWidth, textHeight).toRect();
}

int ToolsLine::labelRoom() const {
    // Up to the first column of buttons, less a gap; the 104 points of the label at most.
    const int columns = std::min(int(m_buttons.size()), kButtonsPerLine);
    // With a width of 320 and five buttons the first column starts at 320 - 2 - 200 = 118, which
    // leaves 118 - 6 - 10 = 102 for the label.
    const int firstButton = columns > 0 ? width() - 2 - 40 * columns : width();
    return std::max(0, std::min(kLabelWidth, firstButton - kLabelGap - kLabelLeft));
}

// Each call starts from the full title and the largest size, not from the label's present text, so
// a row that grows wider gets its whole title back.
void ToolsLine::fitLabel() {
    // A title wider than its room ("Guess Move" ran into its first button) is drawn
    // smaller, down to kMinToolsLabelFontSize, and then ends in an ellipsis.
    const QString title = LocalizedQString(m_strID);
    const int room = labelRoom();
    double size = kToolsLabelFontSize;
    while (size > kMinToolsLabelFontSize &&
           QFontMetricsF(SystemFontOfSize(size, true)).horizontalAdvance(title) > room) {
        size -= 1;
    }
    const QFont font = SystemFontOfSize(size, true);
    m_label->setFont(font);
    m_label->setText(QFontMetricsF(font).elidedText(title, Qt::ElideRight, room));
}

void ToolsLine::layoutSubviews() {
    // This has to come before labelRect(), which measures the height of the font chosen here.
    fitLabel();
    QRect label = labelRect();
    label.setWidth(labelRoom());
    m_label->setGeometry(label);
    const int n = int(m_buttons.size());
    // Rounds up, so seven buttons make (7 + 4) / 5 = 2 lines.
    const int rows = (n + 4) / kButtonsPerLine;
    const int m = std::min(n, kButtonsPerLine);
    int y = 4;
    for (int k = 0; k < n; ++k) {
        QAbstractButton* button = m_buttons[size_t(k)];
        const int col = k % kButtonsPerLine;
        auto* tools = dynamic_cast<ToolsButton*>(button);
        // A gap only holds its column free.
        if (tools == nullptr || tools->cmdID() != kGapCommandId) {
            // Column 0 is the leftmost. Later lines use the same m, so a short last line starts
            // under the first column and leaves its free places at the right.
            button->setGeometry(int(width() - 2 - 40 * (m - col)), y, 36, 40);
        }
        // After every fifth button y moves down by an equal share of the height: with two lines in
        // 88 it goes from 4 to 48. Up to five buttons stay on one line.
        if (n >= 6 && (k + 1) % kButtonsPerLine == 0) y = int(y + double(height()) / rows);
    }
}

// A selected row returns the tint colour with its own alpha; the reduced alpha of a row that
// cannot be selected applies only while it is not selected.
QColor ToolsLine::labelColor() const {
    QColor color;
    if (m_selected) {
        color = QColorFromRGBA(ColorForRole(1, false, false));
    } else if (!m_isEnabled && m_selectable) {
        color = QColorFromRGBA(ColorForRole(19, false, false));
    } else {
        color = QColorFromRGBA(ColorForIndex(13));
    }
    if (!m_selectable) color.setAlpha(kNonSelectableAlpha);
    return m_selected ? m_tintColor : color;
}

void ToolsLine::drawRect(QPainter& painter, const QRect& dirty) {
    NSUIView::drawRect(painter, dirty);
    // Both flags must be fresh before labelColor() reads them. With tag 0 there is no command to
    // ask, so the flags keep their values, including one given to setSelected().
    if (tag() != 0) {
        m_isEnabled = IsCommandIdEnabledFor(int(tag()), m_gamesTab);
        m_selected = IsCommandIdChecked(int(tag()), m_gamesTab);
    }
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, labelColor());
    m_label->setPalette(palette);
    const int lineWidth = m_shortLineOnTop ? width() / 2 : width();
    painter.fillRect(QRect(0, 0, lineWidth, 1), QColorFromRGBA(ColorForIndex(19)));
}

void ToolsLine::enableControls() {
    for (QAbstractButton* button : m_buttons) {
        auto* tools = dynamic_cast<ToolsButton*>(button);
        // Buttons of other classes and those with id 0 keep the enabled state they have.
        if (tools == nullptr || tools->cmdID() == 0) continue;
        tools->setEnabled(IsCommandIdEnabledFor(tools->cmdID(), m_gamesTab));
        // The checked state may have changed even where the enabled state did not, so each button
        // is repainted regardless.
        tools->update();
    }
    update();
}
