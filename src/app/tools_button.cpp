/*
 * Turns a command id and the state of a tab into an image name, and paints the button from it. The
 * static lookups hold no state, so other views can ask them without a button. A button keeps the
 * name beside its loaded image, and each paint compares that name with the one now due, loading
 * again only when they differ. Checked and enabled states come from the user interface object, not
 * from the button.
 */
#include "app/tools_button.h"

#include <QPainter>
#include <QPainterPath>

#include "app/control_action_target.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/view/colors.h"
#include "kit/color_bridge.h"
#include "kit/image_helpers.h"
#include "kit/named_images.h"
#include "kit/platform_predicates.h"
#include "kit/string_bridge.h"

namespace {

// Rows are searched from the top, and only after the switch in nameOfImage() has found no case. A
// row for an id handled there would have no effect, and of two rows with one id the first wins.
struct ImageRow {
    int id;
    const char* name;
};

// Commands whose image does not depend on the tab.
constexpr ImageRow kFixedImages[] = {
    {17, "menu-my-games"},
    {18, "menu-pro-games"},
    {98, "menu-tutorial"},
    {99, "menu-help"},
    {304, "menu-annotated-games"},
    {313, "view_style_board_color.png"},
    {314, "tabmenu-book-view"},
    {356, "menu-books"},
    {3208, "menu-problems"},
    {4073, "tabmenu-delete-move"},
    {4074, "tabmenu-insert1"},
    {4075, "tabmenu-insert2"},
    {4077, "tabmenu-main-line"},
    {4081, "black_stone_small.png"},
    {4082, "white_stone_small.png"},
    {4087, "backtostart.png"},
    {4088, "tabmenu-back-to-main"},
    {4093, "tabmenu-back-to-main"},
    {4089, "tabmenu-prev"},
    {4357, "tabmenu-prev"},
    {4090, "tabmenu-next"},
    {4095, "tabmenu-next-sibling"},
    {4100, "markup-labels"},
    {4101, "markup-triangle"},
    {4102, "markup-square"},
    {4103, "markup-cross"},
    {4104, "markup-diamond"},
    {4113, "tabmenu-goodmove"},
    {4116, "tabmenu-bad-move"},
    {4131, "tabmenu-wrong"},
    {4134, "tabmenu-checkmark"},
    {4145, "tabmenu-delete"},
    {4166, "63-runner"},
    {4167, "102-walk"},
    {4205, "numbering_0.png"},
    {4206, "numbering_1.png"},
    {4207, "numbering_2.png"},
    {4208, "numbering_all.png"},
    {4224, "partial-board"},
    {4265, "tabmenu-delete-branch"},
    {4307, "tabmenu-guess-move"},
    {4312, "tabmenu-guess-move"},
    {4433, "tabmenu-guess-move"},
    {4309, "lettering_next.png"},
    {4310, "lettering_none.png"},
    {4311, "lettering_alt.png"},
    {4327, "numbering_mark.png"},
    {4330, "tabmenu-hint"},
    {4930, "tabmenu-hint"},
    {4339, "tabmenu-score"},
    {4340, "tabmenu-favorite"},
    {4342, "tabmenu-count"},
    {4356, "to-start"},
    {4425, "765-arrow-left.png"},
    {4489, "pattern-recent"},
    {4490, "pattern-top-left"},
    {4491, "pattern-top-right"},
    {4492, "pattern-bottom-left"},
    {4493, "pattern-bottom-right"},
    {4503, "pattern-whole"},
    {4504, "pattern-whole"},
    {4546, "mac-games-list"},
    {4555, "tabmenu-tree-view"},
    {4974, "tabmenu-tree-view"},
    {4556, "comment-icon"},
    {4999, "comment-icon"},
    {4881, "pattern-top"},
    {4882, "pattern-left"},
    {4883, "pattern-right"},
    {4884, "pattern-bottom"},
};

// Mouse-mode buttons: the mode they choose and the image a chosen button shows.
struct MouseModeRow {
    int id;
    int mouseMode;
    const char* selectedImage;
};
// The modes 11, 12, 2 and 3 and their image names are repeated in the switch of nameOfImage(), so
// a change to one of them has to be made in both places.
constexpr MouseModeRow kMouseModeButtons[] = {
    {4100, 4, ""},
    {4101, 5, ""},
    {4102, 8, ""},
    {4103, 6, ""},
    {4104, 7, ""},
    {4107, 11, "terr-black-selected"},
    {4108, 12, "terr-white-selected"},
    {4271, 2, "markup-black-selected"},
    {4272, 3, "markup-white-selected"},
};

// Joseki areas: the search region of each area button.
struct RegionRow {
    int id;
    int region;
};
constexpr RegionRow kRegionButtons[] = {
    {4489, 2}, {4490, 4}, {4491, 5}, {4492, 6}, {4493, 7}, {4503, 0},
    {4504, 0}, {4881, 8}, {4882, 9}, {4883, 10}, {4884, 11},
};

// Compared with the low ten bits of a recorded move: 1406 & 1023 is 382, so higher bits do not
// stop a move from counting as a pass.
constexpr int kPassPoint = 382;
// No row of kRegionButtons has region 3, so a tab that is absent or not in joseki mode matches no
// area button.
constexpr int kNoRegion = 3;

const MouseModeRow* MouseModeButton(int id) {
    for (const MouseModeRow& row : kMouseModeButtons) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

const RegionRow* RegionButton(int id) {
    for (const RegionRow& row : kRegionButtons) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// The region the tab searches, counted only while it matches joseki.
int TabRegion(GamesTab* tab) {
    if (tab == nullptr || tab->ContestMode() != kModeJoseki) return kNoRegion;
    return tab->Match();
}

// Move 2 is looked at only when move 1 is a pass, so passes counts an unbroken run: pass then
// stone gives 0, stone then pass gives 1, two passes give 2. Without a tab or a current node the
// plain pass image is the answer.
QString PassOrResignImage(GamesTab* tab) {
    if (tab == nullptr) return QStringLiteral("tabmenu-pass");
    int passes = 0;
    if ((tab->Board().GetRecentMove(1) & 1023) == kPassPoint) {
        passes = (tab->Board().GetRecentMove(2) & 1023) == kPassPoint ? 2 : 1;
    }
    Node* current = tab->Record().CurrentNode();
    if (current == nullptr) return QStringLiteral("tabmenu-pass");
    double score = 0;
    bool byResignation = false;
    // A winner in the root node outranks the pass count, so even two passes show the resign image
    // then. The score and the resignation flag are filled by the call but not used.
    if (current->Root()->AsRoot()->Winner(score, byResignation) != 0) return QStringLiteral("tabmenu-resign");
    if (passes == 2) return QStringLiteral("tabmenu-pass2");
    if (passes == 1) return QStringLiteral("tabmenu-pass1");
    return QStringLiteral("tabmenu-pass");
}

// The global interface takes precedence over the tab's own. The result is null when there is
// neither, so callers must test it.
UserInterface* InterfaceFor(GamesTab* tab) {
    if (UserInterface* global = UserInterface::Default()) return global;
    return tab != nullptr ? tab->Interface() : nullptr;
}

}  // namespace

// The interface reports the checked state through the last argument of its enabled query, and the
// returned enabled state is dropped here. Id 0 and a lack of any interface count as unchecked.
bool IsCommandIdChecked(int cmdID, GamesTab* tab) {
    UserInterface* ui = InterfaceFor(tab);
    bool checked = false;
    if (ui != nullptr && cmdID != 0) ui->IsCommandIdEnabled(cmdID, tab, false, &checked);
    return checked;
}

// Unlike the checked query, id 0 is passed on to the interface here. Without an interface the
// command is disabled.
bool IsCommandIdEnabledFor(int cmdID, GamesTab* tab) {
    UserInterface* ui = InterfaceFor(tab);
    if (ui == nullptr) return false;
    bool checked = false;
    return ui->IsCommandIdEnabled(cmdID, tab, false, &checked);
}

// Ids whose image depends on state are settled in the switch; the others fall through to the
// table. The answer can change between two calls for the same id, which is why paintEvent() asks
// again each time.
QString ToolsButton::nameOfImage(int cmdID, GamesTab* tab) {
    switch (cmdID) {
        case 4080:
        case 4341: return PassOrResignImage(tab);
        case 4107:
            return tab != nullptr && tab->MouseMode() == 11 ? QStringLiteral("terr-black-selected")
                                                            : QStringLiteral("terr-black");
        case 4108:
            return tab != nullptr && tab->MouseMode() == 12 ? QStringLiteral("terr-white-selected")
                                                            : QStringLiteral("terr-white");
        case 4271:
            return tab != nullptr && tab->MouseMode() == 2 ? QStringLiteral("markup-black-selected")
                                                           : QStringLiteral("markup-black");
        case 4272:
            return tab != nullptr && tab->MouseMode() == 3 ? QStringLiteral("markup-white-selected")
                                                           : QStringLiteral("markup-white");
        case 4162:
            // The image shows what a click leads to: pause while the command is checked, play
            // otherwise.
            return IsCommandIdChecked(4162, tab) ? QStringLiteral("tabmenu-pause") : QStringLiteral("tabmenu-play");
        case 4354:
        case 4385: return UsesNewStyleAppearance() ? QStringLiteral("763-arrow-up") : QStringLiteral("up-arrow");
        case 4355:
        case 4386: return UsesNewStyleAppearance() ? QStringLiteral("764-arrow-down") : QStringLiteral("down-arrow");
        case 4428:
        case 4548:
            return tab != nullptr && tab->ContestMode() == kModePlaying ? QStringLiteral("replay_gray.png")
                                                                        : QStringLiteral("replay_blue.png");
        default: break;
    }
    for (const ImageRow& row : kFixedImages) {
        if (row.id == cmdID) return QString::fromLatin1(row.name);
    }
    return QString();
}

QString ToolsButton::nameOfSelectedImage(int cmdID) {
    const MouseModeRow* row = MouseModeButton(cmdID);
    return row != nullptr ? QString::fromLatin1(row->selectedImage) : QString();
}

// The score button is decided by the contest mode and the area buttons by the tab's region.
// Mouse-mode buttons have no row in the region table and give false.
bool ToolsButton::isTintedButton(int cmdID, GamesTab* tab) {
    if (cmdID == 4339) return tab != nullptr && tab->ContestMode() == kModeAnalysis;
    const RegionRow* row = RegionButton(cmdID);
    return row != nullptr && row->region == TabRegion(tab);
}

bool ToolsButton::showImageAsSelected(int cmdID, GamesTab* tab) {
    if (const MouseModeRow* row = MouseModeButton(cmdID)) return tab != nullptr && tab->MouseMode() == row->mouseMode;
    if (cmdID == 4339) return tab != nullptr && tab->ContestMode() == kModeAnalysis;
    // This test comes before the table lookup because the row of 4504 has region 0, like 4503.
    // Here 4504 answers to region 1 instead, so in region 0 only 4503 of the two is shown as
    // selected.
    if (cmdID == 4504) return TabRegion(tab) == 1;
    const RegionRow* row = RegionButton(cmdID);
    return row != nullptr && row->region == TabRegion(tab);
}

bool ToolsButton::highlightStateWithBackground(int cmdID) {
    return cmdID == 4546 || cmdID == 4555 || cmdID == 4556 || cmdID == 4974 || cmdID == 4999;
}

// An empty name gives a null image without a lookup, which is how a command without an image is
// drawn.
QImage ToolsButton::imageNamed(const QString& name) { return name.isEmpty() ? QImage() : NamedImage(name); }

ToolsButton::ToolsButton(const QRect& frame, int cmdID, GamesTab* tab, QObject* target, QWidget* parent)
    : ImageButton(parent), m_gamesTab(tab), m_target(target) {
    setGeometry(frame);
    // The id must be set before reloadImage(), which reads m_cmdID to find the name.
    setCmdID(cmdID);
    reloadImage();
    // m_target is read at the time of the click, so a target set later takes effect without a new
    // connection. As a QPointer it becomes null when the target is destroyed.
    connect(this, &QAbstractButton::clicked, this, [this] { SendControlAction(m_target, this); });
    setEnabled(IsCommandIdEnabledFor(cmdID, tab));
    setAccessibleName(LocalizedQStringForControl(cmdID));
}

// Image and target follow at once, but the enabled state stays as it was until
// ToolsLine::enableControls() asks for it again.
void ToolsButton::setGamesTab(GamesTab* tab, QObject* target) {
    m_gamesTab = tab;
    m_target = target;
    reloadImage();
}

void ToolsButton::reloadImage() {
    const QString name = nameOfImage(m_cmdID, m_gamesTab);
    setImage(imageNamed(name), name);
}

// A checked pane button gets a background and keeps its image. Any other checked button switches
// to its selected image or, lacking one, to a tinted copy of the plain image. An unchecked button
// outside the pane group goes back to its plain image.
void ToolsButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool checked = IsCommandIdChecked(m_cmdID, m_gamesTab);
    const bool highlighted = highlightStateWithBackground(m_cmdID);
    if (checked && highlighted) {
        // A square of the button's width less 2, centred vertically.
        const float inset = float(height() - width()) * 0.5f + 1.0f;
        // For a button 36 wide and 40 high the inset is (40 - 36) * 0.5 + 1 = 3, which leaves a
        // square of 34 by 34.
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(1, inset, -1, -inset), 8, 8);
        painter.fillPath(path, QColorFromRGBA(ColorForIndex(17)));
    } else if (checked) {
        const QString selected = nameOfSelectedImage(m_cmdID);
        if (selected.isEmpty()) {
            const QString plain = nameOfImage(m_cmdID, m_gamesTab);
            const PackedColor role = ColorForRole(51, false, false);
            const QColor tint = QColorFromRGB(RedOf(role) / 255.0, GreenOf(role) / 255.0, BlueOf(role) / 255.0);
            // The suffix makes the stored name differ from the plain one. It keeps the tinting
            // from being repeated at each paint, and lets the unchecked branch notice that the
            // plain image has to come back.
            if (imageName() != plain + QStringLiteral("+tint")) {
                const QImage image = imageNamed(plain);
                // A null image is stored untinted, still under the suffixed name, so a failed
                // lookup is not tried again at each paint.
                setImage(image.isNull() ? image : TintWithColor(image, tint), plain + QStringLiteral("+tint"));
            }
        } else if (imageName() != selected) {
            setImage(imageNamed(selected), selected);
        }
    } else if (!highlighted) {
        const QString plain = nameOfImage(m_cmdID, m_gamesTab);
        // This also picks up images that change with the tab, such as the two replay images of
        // 4548, at the next paint.
        if (imageName() != plain) setImage(imageNamed(plain), plain);
    }
    drawImage(painter);
}
