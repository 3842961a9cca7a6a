#pragma once
// FlowBook: the root of a book's flow tree; its chapters are its children. It holds the
// book-wide attributes, reads a whole book from its source text (following includes into
// other files under the resources folder), finishes its chapters and writes it back.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/string8.h"
#include "core/book/flow.h"
#include "core/settings/lang_string.h"

class Node;
template <class T>
class ListOf;

namespace Book {

class BookSourceReader;
class FlowDiagram;
class FlowGoData;
class FlowImage;
class FlowInclude;
class FlowPara;
class GoDiagram;

class FlowBook : public Flow {
public:
    FlowBook() : Flow(kElementBook) {}
    FlowBook(const FlowBook& other);
    Flow* Clone() const override;
    void ReadAttributes(BookElement& source, FlowBook* book) override;
    void StoreAttributes() override;

    // Null when the input holds no block. The caller owns the book.
    static FlowBook* ReadFile(const String8& path, bool discard);
    static FlowBook* ReadText(const char* text);
    static FlowBook* Read(BookSourceReader& reader, bool discard);

    // Empties the element; null when its type makes no flow.
    Flow* AddElement(BookElement& source);
    void ReadInclude(const String8& path);
    FlowInclude* NewInclude();
    void CheckChapterIds();
    void FinishChapter(FlowChapter* chapter, bool first);
    void Finish();

    bool SaveSource(const String8& path);
    static bool SaveSourceOf(Flow* flow, const String8& path);
    static bool SourceTextOf(Flow* flow, String8& out);
    void NewReferenceId(String8& out);
    static bool IsLanguageList(const String8& text);
    void CoverFileName(int language, String8& out) const;
    // Six random letters, a to z and A to Z.
    static void RandomName(String8& out);
    void PlainText(String8& out) const;
    static void ChapterPlainText(const Flow* chapter, String8& out);
    // The flag the book layout answers with GetBookLayoutFlag; nothing else reads it.
    void SetLayoutFlag(bool flag) { layoutFlag = flag; }

    // ----- Layout blocks -----
    // Deletes the blocks the list held, then appends the book's blocks for the languages;
    // an element with messages gets its error paragraph the first time.
    void EmitBookBlocks(List& blocks, bool inlineDiagrams, bool showMessages, bool showComments, LanguageSet languages);
    static void EmitChapterBlocks(FlowChapter* chapter, List& blocks, bool inlineDiagrams, bool showMessages,
                                  bool showComments, const LanguageSet& languages);
    static void EmitChildBlocks(Flow* element, List& blocks, bool inlineDiagrams, bool showMessages, bool showComments,
                                const LanguageSet& languages);

    // ----- Locations and notes -----
    // A chapter key and a position number name a place: translations of one passage
    // share a position.
    static String8 ChapterKey(const FlowChapter* chapter);
    static void NextPosition(const LanguageSet& childLanguages, LanguageSet& running, int& counter);
    static bool LocationOf(const FlowChapter* chapter, const Flow* element, String8& key, int& position);
    static Flow* FindInChapter(FlowChapter* chapter, const String8& key, int position, const LanguageSet& languages);
    Flow* FindLocation(const String8& key, int position, const LanguageSet& languages);
    // The caller owns the notes book; its notes are copies with their "loc" attribute.
    FlowBook* MakeNotesBook() const;
    static void CollectChapterNotes(const FlowChapter* chapter, FlowBook* notesBook);
    void AttachNotes(const FlowBook* notesBook, bool* missing = nullptr);
    void AttachChapterNotes(const Flow* chapter, bool* missing = nullptr);
    static bool HasSameNote(const Flow* target, const Flow* note);

    // ----- Figures -----
    // A paragraph that names labelled points of the last figure, right after another
    // diagram, refers to that figure.
    void LinkFigureParagraphs();
    void LinkChapterFigureParagraphs(FlowChapter* chapter);
    // The SGF texts of all diagrams, numbered from 1.
    void DiagramRecordsText(String8& out) const;
    static void ChapterDiagramRecordsText(const FlowChapter* chapter, String8& out, int& number);
    GoDiagram* CurrentDiagramData() const;

    // ----- Building in memory (flow_book_builders.cpp) -----
    // Each builder appends one flow to the last chapter with the chapter's next ordinal
    // and keeps the building state as reading a source does; Finish runs at the end.
    // The last chapter; an empty book gets a chapter without an ID first.
    FlowChapter* LastChapter();
    FlowChapter* AddChapter();
    void SetCurrentGoData(FlowGoData* flow);
    void SetCurrentDiagram(FlowDiagram* flow);
    FlowGoData* AddGoData(Node* start, Node* end);
    // The game's position down to the end of its main line; a main line of at most one
    // move ends below the figure node "Actual Game" when there is one.
    FlowGoData* AddGameGoData(Node* root);
    // Level 0 p, 1-5 h1-h5, 6 s1, 7 s2. Without elements, "<" in the text stays text
    // (text from outside the book must not make pictures or links).
    FlowPara* AddParagraph(const String8& text, int level, FlowGoData* goElement, bool elements = true);
    // Before an element of the last chapter (null appends); no go element is set.
    FlowPara* InsertParagraph(const String8& text, int level, Flow* before, bool elements = true);
    FlowImage* AddImage();
    FlowDiagram* AddDiagram();
    // The moves of the figure node and of its first sons down to the end of the line.
    FlowDiagram* AddFigureDiagram(FlowGoData* baseElement, int at, Node* figure, int to);
    FlowDiagram* AddSetupDiagram(FlowGoData* baseElement, int at, Node* node, Node* markupNode,
                                 const List& codedMoves, int color);
    FlowDiagram* AddRangeDiagram(FlowGoData* baseElement, Node* figure, int at, int to, Node* markupNode);
    FlowDiagram* AddNodeDiagram(Node* start, Node* end);
    // One chapter per game (games_to_book.cpp); the caller owns the book.
    static FlowBook* FromGames(const ListOf<Node>& games, int language);

    int32_t format = 0;
    int32_t revision = 0;
    LangString title;
    LangString subtitle;
    LangString author;
    LangString copyright;
    LangString publisher;
    String8 cover;
    String8 tags;
    String8 series;
    int32_t volume = 0;
    bool notes = false;
    bool layoutFlag = false;
    bool fullWidth = false;
    bool discardSource = false;
    int32_t goDataIdCounter = 0;
    int32_t referenceIdCounter = 0;
    // Building state, pointing into the book's own tree (not owned): the last go
    // position and diagram added, the chapter being read (null before the first one) and
    // the diagrams added since the last go position.
    FlowGoData* currentGoData = nullptr;
    FlowDiagram* currentDiagram = nullptr;
    FlowChapter* currentChapter = nullptr;
    List diagramsSinceGoData;

private:
    FlowChapter* NewChapter();
    void ForgetPositions();
    // Numbered append to the last chapter.
    void AppendToLastChapter(Flow* flow);
    void AppendDiagram(FlowDiagram* diagram);
    FlowPara* MakeParagraph(const String8& text, int level, FlowGoData* goElement, Flow* before, bool elements);
    void AddMissingInclude(const String8& path);
    void AttachNote(const Flow* note, bool checkSame, bool* missing);
    // The canonical paths of the include files being read, outermost first: a file that
    // is already open is not read again.
    std::vector<std::string> m_openIncludes;
};

// The canonical path of url under the folder; false when it does not exist or lies
// outside the folder (by "..", an absolute path or a symbolic link).
bool ResolveUnderFolder(const String8& folder, const String8& url, String8& path);

}  // namespace Book
