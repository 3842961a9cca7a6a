/*
 * Builds one row of game information from a root's header text and works out how much room it
 * needs. Construction decides what exists: a player property gives a mark, a stone and a name,
 * while other properties give a value with or without a name label, or nothing when the text is
 * empty. A missing value shows as a null m_content, which the measuring and layout methods test
 * first. A parent then reads the natural label width, sets one column for several rows, asks for
 * the fitting size, sets the geometry and has the row place its labels.
 */
#include "app/game_info_prop_view.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/kovaldi_app_delegate.h"
#include "app/tg_board_image.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_property.h"
#include "kit/color_bridge.h"
#include "kit/kit_fonts.h"
#include "kit/nsui_label.h"
#include "kit/string_bridge.h"
#include "kit/text_drawing.h"

namespace {

constexpr int kTextColorIndex = 13;
constexpr int kMaxWidthWithLabel = 200;
constexpr int kMaxWidthWithoutLabel = 300;
constexpr double kPlayerFontGrowth = 3;

// The game name's link goes straight to the application's link handler, which opens the
// library tab and filters it to the game.
class GameLinkLabel : public NSUILabel {
public:
    using NSUILabel::NSUILabel;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Accepting keeps the press from travelling on to the parent widget, even when there is no
        // delegate or no link to open.
        event->accept();
        KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared();
        if (delegate != nullptr && !urlLink().isEmpty()) delegate->openKovaldiLink(urlLink().toStdString());
    }
};

// The colour is looked up once, at this call, and put into both palette roles, so the text has one
// colour whichever of the two the label paints with.
void StyleLabel(NSUILabel* label, const QFont& font, Qt::Alignment alignment) {
    label->setFont(font);
    label->setTextAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    const QColor color = QColorFromRGBA(ColorForIndex(kTextColorIndex));
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

// The width of the text on a single line plus one spare pixel: an advance of 40 answers 41. A null
// label or an empty text answers 0, so an empty result mark claims no column.
int TextWidth(const NSUILabel* label) {
    if (label == nullptr || label->text().isEmpty()) return 0;
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) + 1;
}

// The height of one line in the label's font, whatever its text; an empty label still has a
// height.
int TextHeight(const NSUILabel* label) { return label != nullptr ? QFontMetrics(label->font()).height() : 0; }

// A row's label: a text wider than its column ends in an ellipsis (a result written out
// in words beside a player's name).
class RowLabel : public NSUILabel {
public:
    using NSUILabel::NSUILabel;

protected:
    void paintEvent(QPaintEvent* event) override { paintElided(event); }
};

}  // namespace

GameInfoPropView::GameInfoPropView(const QRect& frame, Node* root, int propID, int moveNumber, QWidget* parent)
    : NSUIView(frame, parent), m_rootNode(root), m_propID(propID), m_moveNumber(moveNumber) {
    // This must come first, because setupAllConstraints judges by m_content whether the row
    // collapses to nothing.
    setupAllSubviews();
    setupAllConstraints();
}

// The two player properties are listed although their label holds the result mark: viewToLeftAlign
// then answers for them too, and they join the shared label column of their group. Properties
// outside the list are shown centred, without a name.
bool GameInfoPropView::showLabelForProp(int propID) {
    switch (propID) {
        case kIdT: case kIdGN: case kIdPB: case kIdPW: case kIdRE: case kIdUS: case kIdSO: case kIdAN: case kIdRU:
        case kIdHA: case kIdKM: case kIdOH: case kIdAU: case kIdGE: case kIdDI: case kIdCO:
            return true;
        default:
            return false;
    }
}

bool GameInfoPropView::showAsLinkForProp(int propID) { return propID == kIdGN; }

NSUILabel* GameInfoPropView::viewToLeftAlign() const { return m_showLabel ? m_content : nullptr; }

QString GameInfoPropView::link() const { return m_content != nullptr ? m_content->urlLink() : QString(); }

// Takes the present width for both sides, so the view must have been resized before this call.
void GameInfoPropView::constrainSquareView(QWidget* view) { view->setFixedSize(view->width(), view->width()); }

void GameInfoPropView::constrainHeightOfView(QWidget* view, int constant) { view->setFixedHeight(constant); }

void GameInfoPropView::constrainWidthOfView(QWidget* view, int constant) { view->setFixedWidth(constant); }

void GameInfoPropView::setupAllSubviews() {
    // Set before the player branch returns, since player rows also need it for naturalLabelWidth
    // and viewToLeftAlign.
    m_showLabel = showLabelForProp(m_propID);
    if (m_propID == kIdPB || m_propID == kIdPW) {
        setupViewsForPlayer(m_propID == kIdPB ? 1 : 2);
        return;
    }
    String8 text;
    // Player rows have left by now, so they exist even without a name. For the others this return
    // leaves m_content null.
    if (m_rootNode == nullptr || !m_rootNode->GetPropText(m_propID, text) || text.IsEmpty()) return;
    if (m_propID == kIdKM) {
        // Halves and quarters read better as fractions: 6.5 shows as 6½.
        const double komi = text.ToReal();
        text.Clear();
        text.AppendFraction(komi);
    }
    const QFont systemFont = SystemFontOfSize(kSystemFontSize, false);
    const QFont labelFont = SystemFontOfSize(kLabelFontSize, false);
    if (m_showLabel) {
        m_label = new RowLabel(this);
        m_label->setText(QStringFromString8(Property::Name(m_propID)) + QLatin1Char(':'));
        StyleLabel(m_label, labelFont, Qt::AlignRight);
    }
    m_content = showAsLinkForProp(m_propID) ? new GameLinkLabel(this) : new NSUILabel(this);
    const QString value = QStringFromString8(text);
    m_content->setText(value);
    if (showAsLinkForProp(m_propID)) {
        // The name is percent-encoded: "#", "&", "|" or "%" in it must not change the
        // filter or the move the link names.
        QString url = QStringLiteral("kovaldi://games?id==") + AddingPercentEncodingForRFC3986(value);
        // The separator is added after the encoding, so it stays a bare "#": the name A#B at move
        // 12 ends the link in A%23B#12. Move 0 adds nothing.
        if (m_moveNumber != 0) url += QLatin1Char('#') + QString::number(m_moveNumber);
        m_content->setURL(url);
    }
    StyleLabel(m_content, m_propID == kIdCP ? labelFont : systemFont, m_showLabel ? Qt::AlignLeft : Qt::AlignHCenter);
    m_content->setWordWrap(true);
    // The limit for wrapping in contentSizeForWidth. Player rows leave it at 0, which means no
    // limit, so their names stay on one line.
    m_preferredMaxWidth = m_showLabel ? kMaxWidthWithLabel : kMaxWidthWithoutLabel;
}

// Color is 1 for black and 2 for white, the same numbers that ParseResult's answer is compared
// with below. The stone and both labels are made even with a null root, so layoutSubviews can use
// all three without testing them.
void GameInfoPropView::setupViewsForPlayer(int color) {
    m_isPlayerRow = true;
    String8 player, resultText, rawResult;
    if (m_rootNode != nullptr) {
        m_rootNode->GetPropText(color == 1 ? kIdBlackPlayerGroup : kIdWhitePlayerGroup, player);
        m_rootNode->GetPropText(kIdRE, resultText);
        // The result is read twice: resultText is the form that may be shown, rawResult the form
        // that is parsed.
        m_rootNode->GetPropText(kIdRE, rawResult, true);
    }
    m_stoneImage = new QLabel(this);
    m_stoneImage->setPixmap(QPixmap::fromImage(TgBoardImage::stoneImageOfColor(color)));
    m_stoneImage->setScaledContents(true);
    m_stoneImage->resize(kStoneSide, kStoneSide);
    constrainSquareView(m_stoneImage);

    const QFont bold = SystemFontOfSize(kSystemFontSize + kPlayerFontGrowth, true);
    m_content = new NSUILabel(this);
    m_content->setText(QStringFromString8(player));
    StyleLabel(m_content, bold, Qt::AlignLeft);

    // These defaults stand when there is no result to parse. The winner is then 0, which matches
    // neither colour, and both rows get an empty mark.
    int kind = kResultEmpty;
    double score = 0;
    const int winner = rawResult.IsEmpty() ? 0 : ParseResult(rawResult, kind, score);
    // Resignation is tested before the score. A win by 6.5 becomes 6½, while a result with neither
    // resignation nor points keeps its own words, which RowLabel may cut.
    if (kind == kResultResignation) {
        resultText.AssignText("\xE2\x9C\x93");
    } else if (score != 0) {
        resultText.Clear();
        resultText.AppendFraction(score);
    }
    m_label = new RowLabel(this);
    // Just the winner's row carries the mark. The loser's label is empty but still takes the
    // group's column, so the two stones stand one above the other.
    m_label->setText(winner == color ? QStringFromString8(resultText) : QString());
    StyleLabel(m_label, bold, Qt::AlignRight);
}

void GameInfoPropView::setupAllConstraints() {
    // The hand layout of layoutSubviews stands for the constraints; nothing to record.
    if (m_content == nullptr) setFixedSize(0, 0);
}

int GameInfoPropView::naturalLabelWidth() const { return m_showLabel ? TextWidth(m_label) : 0; }

QString GameInfoPropView::shownLabelText() const { return m_label != nullptr ? m_label->elidedText() : QString(); }

// For a player this is 10 + 16 + 10 = 36 pixels for the stone and its gaps plus the name, so a
// name 80 wide needs 116.
int GameInfoPropView::widthBesideLabel() const {
    return m_isPlayerRow ? kStoneGap + kStoneSide + kStoneGap + TextWidth(m_content) : 0;
}

// A width of 0 is a real column that hides the label; a negative one returns to the label's
// natural width. The labels move at once, within the row's present size.
void GameInfoPropView::setLabelColumnWidth(int width) {
    m_labelColumnWidth = width;
    layoutSubviews();
}

int GameInfoPropView::labelColumn() const {
    return m_labelColumnWidth >= 0 ? m_labelColumnWidth : naturalLabelWidth();
}

// The width is the smallest of the text, the preferred limit and maxWidth: a labelled text of 260
// with 284 available becomes 200 wide and wraps. A maxWidth that has gone negative counts as 1.
// Player names ignore maxWidth, so the caller must clamp the row.
QSize GameInfoPropView::contentSizeForWidth(int maxWidth) const {
    if (m_content == nullptr) return QSize();
    int width = TextWidth(m_content);
    if (m_preferredMaxWidth > 0) width = std::min(width, std::min(m_preferredMaxWidth, std::max(1, maxWidth)));
    const int height = m_content->wordWrap() ? m_content->heightForWidth(width) : TextHeight(m_content);
    return QSize(width, std::max(height, TextHeight(m_content)));
}

// Adds the label column and the gaps to the value's size. With a column of 60 and a maxWidth of
// 284, a long value may take 284 - 60 - 8 = 216 but stops at 200, which makes the row 268 wide. A
// row without a value answers the invalid QSize, -1 by -1.
QSize GameInfoPropView::fittingSize(int maxWidth) const {
    if (m_content == nullptr) return QSize();
    if (m_isPlayerRow) {
        const QSize content = contentSizeForWidth(maxWidth);
        const int width = labelColumn() + kStoneGap + kStoneSide + kStoneGap + content.width();
        return QSize(width, std::max({TextHeight(m_label), kStoneSide, content.height()}));
    }
    if (m_showLabel) {
        const int column = labelColumn();
        const QSize content = contentSizeForWidth(maxWidth - column - kLabelGap);
        return QSize(column + kLabelGap + content.width(), content.height());
    }
    return contentSizeForWidth(maxWidth);
}

void GameInfoPropView::layoutSubviews() {
    if (m_content == nullptr) return;
    const int w = width(), h = height();
    if (m_isPlayerRow) {
        const int labelWidth = labelColumn();
        const int labelHeight = TextHeight(m_label);
        m_label->setGeometry(0, (h - labelHeight) / 2, labelWidth, labelHeight);
        const int stoneX = labelWidth + kStoneGap;
        m_stoneImage->setGeometry(stoneX, (h - kStoneSide) / 2, kStoneSide, kStoneSide);
        const int contentX = stoneX + kStoneSide + kStoneGap;
        const int contentHeight = TextHeight(m_content);
        // The name gets what is left after the column and the stone; the clamp avoids a negative
        // width when the row is narrower than that.
        m_content->setGeometry(contentX, (h - contentHeight) / 2, std::max(0, w - contentX), contentHeight);
        return;
    }
    if (m_showLabel) {
        const int column = labelColumn();
        const int contentX = column + kLabelGap;
        m_content->setGeometry(contentX, 0, std::max(0, w - contentX), h);
        // The name sits on the value's first baseline.
        const int contentAscent = QFontMetrics(m_content->font()).ascent();
        const QFontMetrics labelMetrics(m_label->font());
        // With ascents of 12 for the value and 10 for the name, the label starts at y 2 and both
        // baselines fall on 12.
        m_label->setGeometry(0, contentAscent - labelMetrics.ascent(), column, labelMetrics.height());
        return;
    }
    m_content->setGeometry(0, 0, w, h);
}
