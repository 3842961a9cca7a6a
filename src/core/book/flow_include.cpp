#include "core/book/flow_include.h"

namespace Book {

Flow* FlowInclude::Clone() const { return new FlowInclude(*this); }

void FlowInclude::ReadAttributes(BookElement& source, FlowBook*) { url = source.attributes.GetText(kAttrUrl); }

// The end marker is written too, with its empty URL, so that the writer can count it.
void FlowInclude::StoreAttributes() { element.attributes.SetText(kAttrUrl, url); }

}  // namespace Book
