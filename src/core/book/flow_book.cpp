/*
 * Builds a book's flow tree from source text and writes it back. Read parses one block at a time;
 * the first becomes the book and AddElement turns the others into nodes of the current chapter,
 * reading included files in place by way of ReadInclude. Meanwhile the book remembers the current
 * chapter, the latest position data with the diagrams since, and the include files still open.
 * Finish must run after the last block, since it checks IDs and links across the whole tree and
 * turns messages into error paragraphs. Saving walks the same tree with an include depth that
 * starts at 0.
 */
#include "core/book/flow_book.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/base/file_stream.h"
#include "core/base/hooks.h"
#include "core/board/random.h"
#include "core/book/book_attribute.h"
#include "core/book/book_source_reader.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_comment.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_go_data.h"
#include "core/book/flow_image.h"
#include "core/book/flow_include.h"
#include "core/book/flow_para.h"
#include "core/settings/language.h"
#include "core/settings/language_ids.h"

namespace Book {

namespace {

constexpr int kAttrRevision = 2;
constexpr int kAttrSubtitle = 4;
constexpr int kAttrAuthor = 5;
constexpr int kAttrPublisher = 6;
constexpr int kAttrCopyright = 7;
constexpr int kAttrCover = 8;
constexpr int kAttrTags = 9;
constexpr int kAttrSeries = 10;
constexpr int kAttrVolume = 11;
constexpr int kAttrNotes = 35;

// Deeper nesting than this is taken for a mistake rather than a book.
constexpr size_t kMostIncludeDepth = 16;

}  // namespace

// The current chapter, position data, diagrams and open includes are left out of the copy: they
// belong to reading, and the pointers among them lead into the other book's tree.
FlowBook::FlowBook(const FlowBook& other)
    : Flow(other),
      format(other.format),
      revision(other.revision),
      title(other.title),
      subtitle(other.subtitle),
      author(other.author),
      copyright(other.copyright),
      publisher(other.publisher),
      cover(other.cover),
      tags(other.tags),
      series(other.series),
      volume(other.volume),
      notes(other.notes),
      layoutFlag(other.layoutFlag),
      fullWidth(other.fullWidth),
      discardSource(other.discardSource),
      goDataIdCounter(other.goDataIdCounter),
      referenceIdCounter(other.referenceIdCounter) {}

Flow* FlowBook::Clone() const { return new FlowBook(*this); }

void FlowBook::ReadAttributes(BookElement& source, FlowBook*) {
    const BookAttributeList& attrs = source.attributes;
    format = attrs.GetInt(kAttrFormat, 0);
    revision = attrs.GetInt(kAttrRevision, 0);
    volume = attrs.GetInt(kAttrVolume, 0);
    attrs.GetLangString(kAttrTitle, title);
    attrs.GetLangString(kAttrSubtitle, subtitle);
    attrs.GetLangString(kAttrAuthor, author);
    attrs.GetLangString(kAttrPublisher, publisher);
    attrs.GetLangString(kAttrCopyright, copyright);
    cover = attrs.GetText(kAttrCover);
    tags = attrs.GetText(kAttrTags);
    series = attrs.GetText(kAttrSeries);
    fullWidth = attrs.GetBool(kAttrFullWidth, false);
    notes = attrs.GetBool(kAttrNotes, false);
    String8& id = element.id;
    // An ID such as "joseki_notes" becomes "joseki" with the notes flag set. This comes after the
    // attribute is read, so the suffix wins over it, and a later save stores the flag as an
    // attribute.
    if (id.Length() >= 6 && strcmp(id.Text() + id.Length() - 6, "_notes") == 0) {
        id.Truncate(id.Length() - 6);
        notes = true;
    }
}

// The defaults here must match those in ReadAttributes: a value left out on writing is read back
// as the default given there.
void FlowBook::StoreAttributes() {
    BookAttributeList& attrs = element.attributes;
    element.type = kElementBook;
    attrs.SetIntUnlessDefault(kAttrFormat, format, 0);
    attrs.SetIntUnlessDefault(kAttrRevision, revision, 0);
    attrs.SetLangString(kAttrTitle, title);
    attrs.SetLangString(kAttrSubtitle, subtitle);
    attrs.SetLangString(kAttrAuthor, author);
    attrs.SetLangString(kAttrPublisher, publisher);
    attrs.SetLangString(kAttrCopyright, copyright);
    attrs.SetTextOrRemove(kAttrCover, cover);
    attrs.SetTextOrRemove(kAttrTags, tags);
    attrs.SetTextOrRemove(kAttrSeries, series);
    attrs.SetIntUnlessDefault(kAttrVolume, volume, 0);
    attrs.SetBoolUnlessDefault(kAttrFullWidth, fullWidth, false);
    attrs.SetBoolUnlessDefault(kAttrNotes, notes, false);
}

FlowBook* FlowBook::ReadFile(const String8& path, bool discard) {
    BookSourceReader reader(path);
    return Read(reader, discard);
}

FlowBook* FlowBook::ReadText(const char* text) {
    BookSourceReader reader(text);
    return Read(reader, false);
}

// Returns null when the source has no blocks; otherwise the caller owns the book. The reader
// already holds its first block when the loop begins.
FlowBook* FlowBook::Read(BookSourceReader& reader, bool discard) {
    std::unique_ptr<FlowBook> book;
    BookElement element;
    for (; !reader.block.IsEmpty(); reader.ReadBlock()) {
        element.Clear();
        element.Parse(reader.block);
        if (book && element.type != kElementBook) {
            book->AddElement(element);
            continue;
        }
        // A later book element starts the book again; the one read so far is deleted.
        book = std::make_unique<FlowBook>();
        // This has to be set before the next block, because AddElement consults it for every
        // element.
        book->discardSource = discard;
        book->element.Swap(element);
        book->ReadAttributes(book->element, book.get());
    }
    if (book) book->Finish();
    return book.release();
}

FlowChapter* FlowBook::NewChapter() {
    auto* chapter = new FlowChapter();
    AddChild(chapter);
    currentChapter = chapter;
    // Diagrams of the new chapter must not be tied to position data of the one before.
    ForgetPositions();
    return chapter;
}

// These are only references; the chapters own the nodes, so nothing is deleted here.
void FlowBook::ForgetPositions() {
    currentGoData = nullptr;
    currentDiagram = nullptr;
    diagramsSinceGoData.Clear();
}

FlowInclude* FlowBook::NewInclude() {
    // It runs for the include line and again for its end marker, so position data does not carry
    // over either edge of an included file.
    ForgetPositions();
    return new FlowInclude();
}

// Takes the content out of `source` by swapping. An unknown type yields null and leaves `source`
// cleared.
Flow* FlowBook::AddElement(BookElement& source) {
    Flow* flow = nullptr;
    if (source.type == kElementChapter) {
        flow = NewChapter();
    } else {
        // Elements ahead of any chapter get one made for them, with the ID "ch".
        if (!currentChapter) NewChapter()->element.id.AssignText("ch");
        int type = source.type;
        // The range tests here and for diagrams rely on the numeric order of the element types; a
        // new type placed inside a range would be taken for one of them.
        if (type == kElementP || (type >= kElementH1 && type <= kElementS2)) flow = new FlowPara();
        else if (type == kElementInclude) flow = NewInclude();
        else if (type == kElementC) flow = new FlowComment();
        else if (type == kElementGo) flow = new FlowGoData();
        else if (type == kElementImg) flow = new FlowImage();
        else if (type >= kElementFig && type <= kElementPrb) {
            // Each diagram type keeps its own defaults and is written back as itself.
            auto* diagram = new FlowDiagram();
            diagram->isFigure = type == kElementFig;
            diagram->isVariation = type == kElementVar;
            diagram->isProblem = type == kElementPrb;
            flow = diagram;
        }
        if (!flow) {
            source.Clear();
            return nullptr;
        }
        currentChapter->AddChild(flow);
    }
    // The node is already in the tree, so its owner is set when it reads its attributes. The swap
    // must come first, as the attributes arrive with it, and content may be cleared only after
    // they are read.
    flow->element.Swap(source);
    flow->ReadAttributes(flow->element, this);
    flow->element.ClearContent(discardSource);

    auto* include = dynamic_cast<FlowInclude*>(flow);
    if (auto* diagram = dynamic_cast<FlowDiagram*>(flow)) {
        // Set after ReadAttributes, so while a diagram reads its attributes `currentDiagram` still
        // names the one before it.
        currentDiagram = diagram;
        diagramsSinceGoData.Append(reinterpret_cast<int64_t>(diagram));
    } else if (auto* position = dynamic_cast<FlowGoData*>(flow)) {
        currentGoData = position;
        diagramsSinceGoData.Clear();
    } else if (include && !include->url.IsEmpty()) {
        String8 path;
        // Without hooks the folder is empty, ResolveUnderFolder refuses it, and the include is
        // reported as missing.
        const String8& folder = gFileHooks ? gFileHooks->GetResourceFolder() : String8();
        if (ResolveUnderFolder(folder, include->url, path)) {
            ReadInclude(path);
        } else {
            String8 shown(folder);
            shown.AppendChar('/');
            shown.Append(include->url);
            AddMissingInclude(shown);
        }
        // The end marker is added whether or not the file could be read, so that WriteTree's depth
        // returns to its former value. If the file brought chapters of its own, the marker lands
        // in the last of them, not in the chapter of the include line.
        FlowInclude* end = NewInclude();
        end->element.attributes.SetText(kAttrUrl, String8());
        currentChapter->Flow::AddChild(end);
    }
    return flow;
}

// The open files form a stack, so including one file twice in a row is allowed and only nesting is
// refused. If A includes B and B includes A, the stack holds A and B when the second A is turned
// away. AddElement passes canonical paths, so different spellings of one file compare equal.
void FlowBook::ReadInclude(const String8& path) {
    std::string key(path.Text());
    bool open = false;
    for (const std::string& held : m_openIncludes) open = open || held == key;
    // A file that includes itself (directly or round about) would be read without end.
    if (open || m_openIncludes.size() >= kMostIncludeDepth) {
        AddMissingInclude(path);
        return;
    }
    m_openIncludes.push_back(key);
    BookSourceReader reader(path);
    bool any = false;
    BookElement element;
    for (; !reader.block.IsEmpty(); reader.ReadBlock()) {
        any = true;
        element.Clear();
        element.Parse(reader.block);
        // An included file may have a book header of its own; it must not replace the book being
        // read.
        if (element.type == kElementBook) continue;
        AddElement(element);
    }
    m_openIncludes.pop_back();
    // A file that cannot be read and one without blocks both end up here.
    if (!any) AddMissingInclude(path);
}

void FlowBook::AddMissingInclude(const String8& path) {
    if (!currentChapter) NewChapter()->element.id.AssignText("ch");
    auto* para = new FlowPara();
    para->SetLevel(2);
    para->element.type = kElementH1 + 1;
    para->source.AssignText("::include");
    String8 message("could not open include file: ");
    message.Append(path);
    para->AddMessage(message);
    // The paragraph is added through a plain Flow pointer, with its ordinal taken from the
    // chapter's counter by hand just above the call.
    Flow* last = ChildCount() > 0 ? ChildAt(ChildCount() - 1) : currentChapter;
    para->ordinal = currentChapter->nextOrdinal++;
    last->AddChild(para);
}

// Leaves `path` untouched unless it returns true. Both sides are made canonical, which resolves
// ".." and symbolic links and fails for a file that does not exist.
bool ResolveUnderFolder(const String8& folder, const String8& url, String8& path) {
    namespace fs = std::filesystem;
    if (folder.IsEmpty() || url.IsEmpty()) return false;
    std::error_code ec;
    fs::path base = fs::canonical(fs::path(folder.Text()), ec);
    if (ec) return false;
    // An absolute URL is not joined onto the folder: it is taken as it stands and
    // refused below unless it lies inside.
    fs::path target = fs::canonical(fs::path(url.Text()).is_absolute() ? fs::path(url.Text())
                                                                       : base / fs::path(url.Text()),
                                    ec);
    if (ec || !fs::is_regular_file(target, ec)) return false;
    auto baseEnd = base.end();
    // Paths are compared component by component, not as text: for the folder /data/books, the file
    // /data/books2/a.txt differs at the second name and is refused, although its text begins the
    // same way.
    auto mismatch = std::mismatch(base.begin(), baseEnd, target.begin(), target.end());
    if (mismatch.first != baseEnd) return false;
    path.AssignText(target.string().c_str());
    return true;
}

// The first holder of an ID keeps it without a message; with the IDs a, b, a only the third
// chapter gets one. Finish calls this first, so that the messages exist when FinishChapter makes
// paragraphs of them.
void FlowBook::CheckChapterIds() {
    std::vector<std::string> seen;
    for (int64_t value : children) {
        Flow* child = OfValue(value);
        if (child->element.id.IsEmpty()) {
            if (dynamic_cast<FlowChapter*>(child)) child->AddMessage("chapter without ID");
            continue;
        }
        std::string id(child->element.id.Text());
        bool repeated = false;
        for (const std::string& held : seen) repeated = repeated || held == id;
        if (repeated) {
            String8 message("chapter ID needs to be unique: ");
            message.Append(child->element.id);
            child->AddMessage(message);
        } else {
            seen.push_back(id);
        }
    }
}

void FlowBook::FinishChapter(FlowChapter* chapter, bool first) {
    for (int64_t value : chapter->children) {
        Flow* child = OfValue(value);
        if (auto* diagram = dynamic_cast<FlowDiagram*>(child); diagram && !diagram->goDiagram.linkText.IsEmpty())
            diagram->linkValid = IsValidLinkTarget(chapter, this, diagram->goDiagram.linkText);
        else if (auto* image = dynamic_cast<FlowImage*>(child); image && !image->image.href.IsEmpty())
            image->linkValid = IsValidLinkTarget(chapter, this, image->image.href);
    }
    chapter->MarkTitleParagraphs();
    // Error paragraphs hang below the chapter's first element, so a chapter without elements has
    // no place for them.
    if (chapter->ChildCount() == 0) return;
    Flow* head = chapter->ChildAt(0);
    // The book's own messages are shown once, in the first chapter and ahead of that chapter's
    // messages.
    if (first) {
        if (FlowPara* error = MakeErrorParagraph()) head->AddChild(error);
    }
    if (FlowPara* error = chapter->MakeErrorParagraph()) head->AddChild(error);
}

void FlowBook::Finish() {
    CheckChapterIds();
    bool first = true;
    for (int64_t value : children) {
        auto* chapter = dynamic_cast<FlowChapter*>(OfValue(value));
        if (!chapter) continue;
        FinishChapter(chapter, first);
        first = false;
    }
}

bool FlowBook::SaveSource(const String8& path) {
    if (discardSource) return false;
    return SaveSourceOf(this, path);
}

// Works for any node, not only a book. The result is that of closing the stream, not just of
// opening it.
bool FlowBook::SaveSourceOf(Flow* flow, const String8& path) {
    FileStream stream(path, 1);
    if (!stream.IsOpen()) return false;
    int depth = 0;
    flow->WriteTree(stream, depth);
    return stream.Close();
}

bool FlowBook::SourceTextOf(Flow* flow, String8& out) {
    FileStream stream(FileStream::kTextOutput);
    int depth = 0;
    flow->WriteTree(stream, depth);
    // Flushed before the text is taken, so that nothing still buffered is lost from it.
    stream.Flush();
    out = stream.outputText;
    return true;
}

void FlowBook::NewReferenceId(String8& out) {
    out.AssignText("r");
    // Copies of a book take the counter along: after r4, both the book and its copy go on with r5,
    // and neither repeats an ID it already holds.
    out.AppendInt(referenceIdCounter++);
}

bool FlowBook::IsLanguageList(const String8& text) {
    LanguageSet languages;
    return languages.ParseUnderscoreCodes(text) != kLanguageNeutral;
}

// An explicit cover wins for every language. Otherwise the ID "joseki" gives "joseki_cover.jpg"
// for English and neutral, and a language with the short code "de" gives "joseki_de_cover.jpg".
void FlowBook::CoverFileName(int language, String8& out) const {
    if (!cover.IsEmpty()) {
        out = cover;
        return;
    }
    out = element.id;
    if (language != kLanguageNeutral && language != kLanguageEnglish) {
        out.AppendChar('_');
        out.Append(LanguageShortCode(language));
    }
    out.Append("_cover.jpg");
}

void FlowBook::RandomName(String8& out) {
    out.Clear();
    for (int i = 0; i < 6; ++i) {
        int r = RandomInt(52);
        // Values 0 to 25 give a to z and 26 to 51 give A to Z, so 27 becomes B.
        out.AppendChar(char(r < 26 ? 'a' + r : 'A' + r - 26));
    }
}

void FlowBook::PlainText(String8& out) const {
    out.Clear();
    for (int64_t value : children) {
        if (dynamic_cast<FlowChapter*>(OfValue(value))) ChapterPlainText(OfValue(value), out);
    }
}

void FlowBook::ChapterPlainText(const Flow* chapter, String8& out) {
    for (int64_t value : chapter->children) {
        auto* para = dynamic_cast<FlowPara*>(OfValue(value));
        if (!para) continue;
        // The break goes before a paragraph and only once there is text, so the result neither
        // starts nor ends with an added one, and chapters appended to the same string are
        // separated too.
        if (!out.IsEmpty()) out.AppendChar('\n');
        out.Append(para->source);
    }
}

}  // namespace Book
