#pragma once
// FlowInclude: where the loader read the elements of another source file; the marker
// with an empty URL follows the included elements.

#include "core/base/string8.h"
#include "core/book/flow.h"

namespace Book {

class FlowInclude : public Flow {
public:
    FlowInclude() : Flow(kElementInclude) {}
    FlowInclude(const FlowInclude& other) = default;
    Flow* Clone() const override;
    void ReadAttributes(BookElement& source, FlowBook* book) override;
    void StoreAttributes() override;

    String8 url;
};

}  // namespace Book
