/*
 * Turns a player entry into one styled document and shows it in a read-only text view.
 * styledStringOfInfo builds the centred head and the labelled sections, and puts the address from
 * PlayerGamesLink on the games line. The constructor gives a clone of that document to the text
 * view, which from then on fills the widget at each resize. A click travels the other way: the
 * text view compares the links under press and release, then passes the raw text to its owner,
 * which picks the handler.
 */
#include "app/player_dict_view.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <cmath>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_link.h"
#include "kit/kit_fonts.h"
#include "kit/link_opener.h"

namespace {

// The left indent given to the whole text; the centring of the head is applied again after it.
constexpr double kIndent = 16;
constexpr int kInitialTextHeight = 200;

// The query characters a link keeps as they are, less those that split a filter or a URL.
bool KeepsInLinkName(char16_t c) {
    // The ranges are plain ASCII, so an accented letter is not kept and goes out as its UTF-8
    // bytes. The percent sign is not kept either, so a name holding "%26" cannot be read back as
    // "&".
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return QStringView(u"!$'()*,-.:;@_~").contains(QChar(c));
}

// Each byte becomes three characters, the high half first: 0xC3 gives "%C3".
void AppendPercentEncoded(QString& out, const QByteArray& bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    for (char byte : bytes) {
        // A plain char may be signed; without the cast a byte above 0x7F could give a negative
        // index into the digits.
        const auto b = static_cast<unsigned char>(byte);
        out += QLatin1Char('%');
        out += QLatin1Char(kHex[b >> 4]);
        out += QLatin1Char(kHex[b & 15]);
    }
}

// The paragraphs that hold a character of the first length characters.
void CentreParagraphs(QTextDocument* document, int length) {
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // A paragraph that starts exactly at length is left alone. For a head of "\n", "Go" and "\n"
    // the length is 4 and the paragraphs start at 0, 1 and 4: the first two are centred, the one
    // at 4 belongs to the sections.
    for (QTextBlock block = document->begin(); block.isValid() && block.position() < length; block = block.next()) {
        QTextCursor(block).mergeBlockFormat(centred);
    }
}

}  // namespace

QString PlayerGamesLink(const QString& name, bool isMyGames) {
    QString link = isMyGames ? QStringLiteral("kovaldi://mygames?player=") : QStringLiteral("kovaldi://games?player=");
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // A character beyond U+FFFF takes two UTF-16 units and must be encoded as one: half a pair
        // has no UTF-8 form. The extra step of i passes over the second half.
        if (c.isHighSurrogate()) {
            if (i + 1 >= name.size() || !name[i + 1].isLowSurrogate()) return QString();
            AppendPercentEncoded(link, QStringView(name).mid(i, 2).toUtf8());
            ++i;
        } else if (c.isLowSurrogate()) {
            return QString();
        } else if (KeepsInLinkName(c.unicode())) {
            link += c;
        } else {
            AppendPercentEncoded(link, QString(c).toUtf8());
        }
    }
    return link;
}

// ----- The text view -----

PlayerDictTextView::PlayerDictTextView(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

// The height is that of the document laid out at the present width, so it changes when the view
// gets narrower or wider. Before the viewport has a width the widget's own width stands in.
QSize PlayerDictTextView::sizeHint() const {
    QTextDocument* text = document();
    const int textWidth = viewport()->width() > 0 ? viewport()->width() : width();
    if (text->textWidth() != textWidth) text->setTextWidth(textWidth);
    // Rounded up, so that a fractional height does not cut the last line: 210.3 asks for 211 plus
    // the frame.
    const int height = int(std::ceil(text->size().height())) + 2 * frameWidth();
    return QSize(QTextBrowser::sizeHint().width(), height);
}

QVariant PlayerDictTextView::loadResource(int, const QUrl&) { return QVariant(); }

void PlayerDictTextView::mousePressEvent(QMouseEvent* event) {
    // Any other button stores an empty anchor, so its release cannot count as a click on a link.
    m_pressedAnchor = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    QTextBrowser::mousePressEvent(event);
}

void PlayerDictTextView::mouseReleaseEvent(QMouseEvent* event) {
    const QString anchor = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    // Taken and cleared before the base class runs, so one press serves one release at most. A
    // drag that starts on a link and ends elsewhere gives two different anchors and opens nothing.
    const QString pressed = m_pressedAnchor;
    m_pressedAnchor.clear();
    // The browser ends its selection; it follows no link (openLinks is off).
    QTextBrowser::mouseReleaseEvent(event);
    // The raw link text goes to the owner: a parsed URL could mend or reinterpret it.
    if (!anchor.isEmpty() && anchor == pressed) {
        // The click reaches the owner only while the text view is a direct child of a
        // PlayerDictView; under another parent it is dropped.
        if (auto* owner = dynamic_cast<PlayerDictView*>(parentWidget())) owner->textViewClickedOnLink(anchor);
    }
}

// ----- The view -----

PlayerDictView::PlayerDictView(const QRect& frame, const PlayerDictInfo& info, QWidget* parent)
    : QWidget(parent), m_info(info), m_maxHeight(frame.height()) {
    setGeometry(frame);
    m_labelView = new PlayerDictTextView(this);
    m_labelView->setGeometry(0, 0, frame.width(), frame.height());
    StyledString text = styledStringOfInfo(m_info);
    // A copy owned by the text view: the builder's document goes with the builder.
    m_labelView->setDocument(text.attrString()->clone(m_labelView));
    m_labelView->resize(frame.width(), kInitialTextHeight);

    m_constraints = NSViewArray::equalHeights({this, m_labelView});
    // The loop runs before the height limit is added, so only the equal-height constraints get 750
    // and the limit keeps the priority it was made with.
    for (ViewConstraint& constraint : m_constraints) constraint.priority = 750;
    ViewConstraints limits = NSViewArray::maxHeightConstraints({this}, m_maxHeight);
    m_constraints.insert(m_constraints.end(), limits.begin(), limits.end());
    ActivateConstraints(m_constraints);
    m_labelView->setGeometry(rect());
}

void PlayerDictView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_labelView->setGeometry(rect());
}

StyledString PlayerDictView::styledStringOfInfo(const PlayerDictInfo& info) {
    StyledString collector = StyledString::initWithText(QStringLiteral("\n"));

    StyledString head = StyledString::initWithText(info.nameEnglish());
    // The sign below copies the head's font name and size, so the head must be enlarged before the
    // sign is made.
    head.larger(4).bold();
    StyledString sign = StyledString::initWithTextFont(
        info.isFemale() ? QStringLiteral("      \u2640") : QString(), head.fontName, head.fontSize);
    // The line break is added for every player, since it also ends the name's line when there is
    // no sign.
    sign.appendText(QStringLiteral("\n"));
    collector.appendStyled(head).appendStyled(sign);

    if (!info.altNames().isEmpty()) {
        StyledString other = StyledString::initWithText(info.altNames());
        other.larger(2).appendText(QStringLiteral("\n"));
        collector.appendStyled(other);
    }

    StyledString forms = StyledString::initWithText(QString());
    // The filled forms share one line, each followed by four spaces; with no form filled the line
    // is left out altogether.
    for (const QString* form : {&info.nameKanji(), &info.nameHangul(), &info.nameSimplified(), &info.nameTraditional()}) {
        if (form->isEmpty()) continue;
        StyledString one = StyledString::initWithText(*form);
        one.larger(3).appendText(QStringLiteral("    "));
        forms.appendStyled(one);
    }
    if (!forms.plainText().isEmpty()) {
        forms.appendStyled(StyledString::initWithTextFont(QStringLiteral("\n"), SystemFontFamily(), kSystemFontSize));
        collector.appendStyled(forms);
    }
    // Measured while the collector holds the head alone. What is appended later does not move
    // these positions, so the same length serves the second centring too.
    const int headLength = int(collector.plainText().size());
    CentreParagraphs(collector.attrString(), headLength);

    // The members refer to strings inside info, so a Section must not outlive this call.
    struct Section {
        const QString& content;
        const QString& title;
        bool isGames;
    };
    // The order here is the order on screen.
    const Section sections[] = {
        {info.games(), info.titleGames(), true},       {info.lifeDates(), info.titleLife(), false},
        {info.origin(), info.titleOrigin(), false},    {info.status(), info.titleStatus(), false},
        {info.teacher(), info.titleTeacher(), false},  {info.career(), info.titleCareer(), false},
        {info.goStyle(), info.titleGoStyle(), false},  {info.winner(), info.titleWinner(), false},
        {info.runnerup(), info.titleRunnerup(), false}, {info.matches(), info.titleMatches(), false},
        {info.story(), info.titleNote(), false},
    };
    for (const Section& section : sections) {
        if (section.content.isEmpty()) continue;
        StyledString label = StyledString::initWithText(section.title + QStringLiteral(": "));
        label.bold();
        // The content is a string of its own, appended after bold(), so that call reaches the
        // title only.
        label.appendStyled(StyledString::initWithTextFont(section.content, label.fontName, label.fontSize));
        if (section.isGames) {
            const QString link = PlayerGamesLink(info.nameEnglish(), info.isMyGames());
            if (!link.isEmpty()) {
                // The format is merged over the whole label, title and content alike, before the
                // line break is added, so the break is not part of the link. When the name gives
                // no link the line stays plain text.
                QTextCharFormat format;
                format.setAnchor(true);
                format.setAnchorHref(link);
                format.setForeground(QColor::fromRgbF(0, 0.039f, 0.5f, 1));
                format.setFontUnderline(false);
                QTextCursor cursor(label.attrString());
                cursor.select(QTextCursor::Document);
                cursor.mergeCharFormat(format);
            }
        }
        label.appendText(QStringLiteral("\n"));
        collector.appendStyled(label);
    }

    collector.indented(kIndent);
    // The head stays centred over the indented sections.
    CentreParagraphs(collector.attrString(), headLength);
    collector.italicizeBetween(QStringLiteral("__"), QStringLiteral("__"));
    collector.italicizeBetween(QStringLiteral("_[_"), QStringLiteral("_]_"));
    return collector;
}

bool PlayerDictView::textViewClickedOnLink(const QString& link) {
    // The parsed URL only decides whether the link is let through; the handlers get the text as it
    // was clicked.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return true;
    const std::string text = link.toStdString();
    if (LooksLikeKovaldiLink(text)) {
        if (KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared()) delegate->openKovaldiLink(text);
    } else {
        OpenLink(link);
    }
    return true;
}
