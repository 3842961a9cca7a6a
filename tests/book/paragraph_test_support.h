#pragma once
// What the paragraph tests share: runs written as short texts ("B[0,3)" a bold run,
// "U", "I", "BI", "S11", "S0" other styles, "P304" a point run, "E(a| href=x)" an
// element run, "L(r12)" a link run, "F(name)" a font run) and code points as UTF-8.

#include <string>

#include "core/book/paragraph.h"

namespace paragraph_test {

inline std::string RunName(const Book::TextRun* run) {
    using namespace Book;
    if (auto* s = dynamic_cast<const TextRunWithStyle*>(run)) {
        switch (s->style) {
            case 1: return "B";
            case 2: return "I";
            case 3: return "BI";
            case 19: return "U";
            default: return "S" + std::to_string(s->style);
        }
    }
    if (auto* p = dynamic_cast<const TextRunWithPoint*>(run)) return "P" + std::to_string(p->point);
    if (auto* e = dynamic_cast<const TextRunWithElement*>(run)) {
        return std::string("E(") + e->name.Text() + "|" + e->attributeText.Text() + ")";
    }
    if (auto* l = dynamic_cast<const TextRunWithLink*>(run)) return std::string("L(") + l->target.Text() + ")";
    if (auto* f = dynamic_cast<const TextRunWithFont*>(run)) return std::string("F(") + f->fontName.Text() + ")";
    if (dynamic_cast<const TextRunWithDiagram*>(run) != nullptr) return "D";
    return "Img";
}

inline std::string RunsText(const Book::Paragraph& paragraph) {
    std::string out;
    for (const Book::TextRun* run : paragraph.Runs()) {
        if (!out.empty()) out += ' ';
        out += RunName(run) + "[" + std::to_string(run->start) + "," + std::to_string(run->end) + ")";
    }
    return out;
}

inline std::string Utf8(uint64_t codePoint) { return String8(&codePoint, 1).Text(); }

}  // namespace paragraph_test
