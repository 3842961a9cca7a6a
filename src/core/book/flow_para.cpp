#include "core/book/flow_para.h"

namespace Book {

Flow* FlowPara::Clone() const { return new FlowPara(*this); }

}  // namespace Book
