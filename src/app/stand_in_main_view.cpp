#include "app/stand_in_main_view.h"

#include "app/kovaldi_document.h"
#include "app/mg_board_view.h"

namespace {
constexpr int kBoardPane = 14;
}  // namespace

StandInMainView::StandInMainView(const QRect& frame, KovaldiDocument* document) : NSUIView(frame), m_document(document) {
    m_board = new MgBoardView(QRect(), document, this);
    m_board->setObjectName(QStringLiteral("board"));
}

StandInMainView::~StandInMainView() = default;

void StandInMainView::setDocument(KovaldiDocument* document) { m_document = document; }

KovaldiDocument* StandInMainView::document() const { return m_document; }

void StandInMainView::setNode(Node*) { m_board->refreshBoard(); }

void StandInMainView::refreshBoard() { m_board->refreshBoard(); }

void StandInMainView::layoutPanes(long) { setNeedsLayout(); }

bool StandInMainView::isPaneVisible(int pane) const { return pane == kBoardPane; }

QWidget* StandInMainView::viewOfPane(int pane) const { return pane == kBoardPane ? m_board : nullptr; }

void StandInMainView::onIdle() {}

void StandInMainView::beforeFileSave() {}

void StandInMainView::executeUICmd(int) {}

void StandInMainView::windowWillClose() {}

void StandInMainView::refreshAfterWindowGetsFocus() {}

void StandInMainView::startActivityIndicatorFor(int) {}

void StandInMainView::stopActivityIndicators() {}

void StandInMainView::layoutSubviews() { m_board->setGeometry(rect()); }
