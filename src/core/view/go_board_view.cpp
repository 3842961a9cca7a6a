#include "core/view/go_board_view.h"

GoBoardView::~GoBoardView() = default;
