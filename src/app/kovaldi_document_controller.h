#pragma once
// KovaldiDocumentController: the one document controller of the run. It maps document
// types to the document classes, chooses the type of new documents, opens, makes and
// keeps the open documents, and finds documents by games tab.
//
// One document per special tab: asking for the library, matching or problems document
// while a document shows that tab brings the holder to the front and makes no second
// one, so that closing either could never delete the tab under the other.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class GamesTab;
class KovaldiDocument;
class QWidget;

// Document type names.
extern const char* const kTypeKovaldiFormat;  // "KovaldiFormat"
extern const char* const kTypeGoProblem;      // "Go Problem"
extern const char* const kTypeLibrary;        // "Pro Library"
extern const char* const kTypeMatching;       // "Matching"
extern const char* const kTypeUGF;            // "UGF"
extern const char* const kTypeTourney;        // "Tourney"

class KovaldiDocumentController : public QObject {
public:
    // The first controller made becomes the shared one.
    KovaldiDocumentController();
    ~KovaldiDocumentController() override;

    static KovaldiDocumentController* sharedDocumentController();

    QString defaultType() const;
    // The document class of a type: the maker of its documents; null for a type without one.
    using DocumentClass = KovaldiDocument* (*)();
    static DocumentClass documentClassForType(const QString& type);
    // A new, uninitialised document of the type's class; null for a type without one.
    static KovaldiDocument* newDocumentOfType(const QString& type);
    static bool hasDocumentClassForType(const QString& type);
    static QString displayNameForType(const QString& type);
    // The type a file opens as.
    static QString typeForContentsOfURL(const QString& path);

    KovaldiDocument* documentForGamesTab(const GamesTab* tab) const;
    bool hasDocumentForMatching() const;
    void bringDocumentForMatchingToFront();
    void bringDocumentToFrontForTab(const GamesTab* tab);

    bool createMatchingTab() const { return m_createMatchingTab; }
    void setCreateMatchingTab(bool on) { m_createMatchingTab = on; }
    bool createTourneyTab() const { return m_createTourneyTab; }
    void setCreateTourneyTab(bool on) { m_createTourneyTab = on; }

    // ----- Documents -----
    const QList<KovaldiDocument*>& documents() const { return m_documents; }
    void addDocument(KovaldiDocument* document);
    // Forgets the document; it is deleted later, once the event that closed it is over.
    void removeDocument(KovaldiDocument* document);
    // A new untitled document of the type, not yet added or shown; null on failure.
    KovaldiDocument* makeUntitledDocumentOfType(const QString& type, QString* error);
    // A new untitled document of the default type, added and, with display, shown.
    KovaldiDocument* openUntitledDocumentAndDisplay(bool display, QString* error);
    // The document of the file, read, added and, with display, shown; an open document of
    // the same file (or of the same special tab) comes to the front instead. The
    // completion hears the document (null on failure), whether it was open already, and
    // the reason of a failure.
    using OpenCompletion = std::function<void(KovaldiDocument* document, bool wasOpen, const QString& error)>;
    void openDocumentWithContentsOfURL(const QString& path, bool display, OpenCompletion completion);
    // The open panel, then each chosen file.
    void openDocument(QWidget* parent);
    void newDocument();
    // The open document of that file; null when none.
    KovaldiDocument* documentForURL(const QString& path) const;
    // Whether a failed open is told to the user (tests turn it off).
    void setPresentsErrors(bool on) { m_presentsErrors = on; }

private:
    // The open document that holds the registered tab of a special type; null when none.
    KovaldiDocument* holderOfSpecialTab(int tabType) const;
    void presentError(const QString& text);

    QList<KovaldiDocument*> m_documents;
    bool m_createMatchingTab = false;
    bool m_createTourneyTab = false;
    bool m_presentsErrors = true;
    int m_untitledCount = 0;
};
