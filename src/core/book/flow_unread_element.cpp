/*
 * Supplies the polymorphic copy, made by the defaulted copy constructor.
 */
#include "core/book/flow_unread_element.h"

namespace Book {

Flow* FlowUnreadElement::Clone() const { return new FlowUnreadElement(*this); }

}  // namespace Book
