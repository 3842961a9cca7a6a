/*
 * Takes a file path or a request for a new document through fixed stages: look for a document that
 * already serves it, make one from the type table, initialise it, read the file if there is one,
 * then list it and show it. The opening functions delete a document that fails before it is
 * listed, so a failed open leaves m_documents as it was. A listed document goes through
 * removeDocument, or with the controller itself. Two mappings work side by side: the table gives a
 * type's class and display name, while the tab type decides whether a special tab's present holder
 * is reused.
 */
#include "app/kovaldi_document_controller.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPixmapCache>
#include <QTimer>
#include <QWidget>

#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_window.h"
#include "app/open_progress_dialog.h"
#include "core/base/file_stream.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/settings/text_lookup.h"
#include "kit/file_panels.h"
#include "kit/string_bridge.h"

const char* const kTypeKovaldiFormat = "KovaldiFormat";
const char* const kTypeGoProblem = "Go Problem";
const char* const kTypeLibrary = "Pro Library";
const char* const kTypeMatching = "Matching";
const char* const kTypeUGF = "UGF";
const char* const kTypeTourney = "Tourney";

namespace {

// Set by the first controller constructed and cleared only by that same one, so a second
// controller neither replaces it nor clears it on destruction.
KovaldiDocumentController* gShared = nullptr;

constexpr int kTextNotAGameFile = 4958;

struct TypeRow {
    const char* type;
    KovaldiDocument* (*make)();
    const char* displayName;
};

// The lambdas capture nothing, so they convert to plain function pointers and a row can hand out
// its maker as a DocumentClass. UGF shares the base class and the display name with KovaldiFormat;
// the type string kept on the document tells the two apart.
const TypeRow kTypes[] = {
    {kTypeKovaldiFormat, [] { return static_cast<KovaldiDocument*>(new KovaldiDocument()); }, "Go Game"},
    {kTypeGoProblem, [] { return static_cast<KovaldiDocument*>(new KovaldiDocument_Problems()); }, "Go Problem"},
    {kTypeLibrary, [] { return static_cast<KovaldiDocument*>(new KovaldiDocument_Library()); }, "Pro Library"},
    {kTypeMatching, [] { return static_cast<KovaldiDocument*>(new KovaldiDocument_Matching()); }, "Matching"},
    {kTypeUGF, [] { return static_cast<KovaldiDocument*>(new KovaldiDocument()); }, "Go Game"},
};

const TypeRow* RowOfType(const QString& type) {
    for (const TypeRow& row : kTypes) {
        if (type == QLatin1String(row.type)) return &row;
    }
    return nullptr;
}

// Any type not named here counts as an ordinary games tab.
int TabTypeOfDocumentType(const QString& type) {
    if (type == QLatin1String(kTypeGoProblem)) return kTabProblems;
    if (type == QLatin1String(kTypeLibrary)) return kTabLibrary;
    if (type == QLatin1String(kTypeMatching)) return kTabMatching;
    return kTabGames;
}

// Resolves links and relative parts, so that two spellings of one file compare equal. QFileInfo
// gives an empty canonical path for a file that does not exist; the absolute path stands in for
// it, so a document whose file was deleted can still be matched.
QString Canonical(const QString& path) {
    QFileInfo info(path);
    QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

void BringToFront(KovaldiDocument* document) {
    QWidget* window = document->documentWindow();
    if (window == nullptr) return;
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

KovaldiDocumentController::KovaldiDocumentController() {
    if (gShared == nullptr) gShared = this;
}

KovaldiDocumentController::~KovaldiDocumentController() {
    // The list is emptied before the first delete. A document's destructor can run its cleanup,
    // and a removeDocument coming back from there then finds nothing to remove and cannot change
    // the list being walked. The shared pointer is cleared last, so it still answers during those
    // deletions.
    const QList<KovaldiDocument*> left = m_documents;
    m_documents.clear();
    for (KovaldiDocument* document : left) delete document;
    if (gShared == this) gShared = nullptr;
}

KovaldiDocumentController* KovaldiDocumentController::sharedDocumentController() { return gShared; }

QString KovaldiDocumentController::defaultType() const {
    // Matching wins when both flags are set.
    if (m_createMatchingTab) return QString::fromUtf8(kTypeMatching);
    if (m_createTourneyTab) return QString::fromUtf8(kTypeTourney);
    return QString::fromUtf8(kTypeKovaldiFormat);
}

KovaldiDocumentController::DocumentClass KovaldiDocumentController::documentClassForType(const QString& type) {
    const TypeRow* row = RowOfType(type);
    return row != nullptr ? row->make : nullptr;
}

KovaldiDocument* KovaldiDocumentController::newDocumentOfType(const QString& type) {
    DocumentClass make = documentClassForType(type);
    return make != nullptr ? make() : nullptr;
}

bool KovaldiDocumentController::hasDocumentClassForType(const QString& type) { return RowOfType(type) != nullptr; }

QString KovaldiDocumentController::displayNameForType(const QString& type) {
    const TypeRow* row = RowOfType(type);
    return row != nullptr ? QString::fromUtf8(row->displayName) : QString();
}

QString KovaldiDocumentController::typeForContentsOfURL(const QString& path) {
    String8 library;
    // The library is known by its path and not by its suffix, so it is tested first; otherwise its
    // suffix would decide the type. Without a user interface the test is skipped.
    if (UserInterface* ui = UserInterface::Default()) {
        ui->ResourceFilePath(kTabLibrary, library);
        if (!library.IsEmpty() && Canonical(path) == Canonical(QStringFromString8(library))) {
            return QString::fromUtf8(kTypeLibrary);
        }
    }
    // Lower case makes the suffix test independent of case: game.UGI gives "ugi" and opens as UGF.
    // A suffix without a test here, such as ngf, ends as KovaldiFormat.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("prb")) return QString::fromUtf8(kTypeGoProblem);
    if (suffix == QLatin1String("ugf") || suffix == QLatin1String("ugi")) return QString::fromUtf8(kTypeUGF);
    return QString::fromUtf8(kTypeKovaldiFormat);
}

KovaldiDocument* KovaldiDocumentController::documentForGamesTab(const GamesTab* tab) const {
    // A closed document has a null tab, so without this test a null argument would match it.
    if (tab == nullptr) return nullptr;
    for (KovaldiDocument* document : m_documents) {
        if (document->tab() == tab) return document;
    }
    return nullptr;
}

bool KovaldiDocumentController::hasDocumentForMatching() const {
    for (KovaldiDocument* document : m_documents) {
        // Goes by the document's class and not by its tab, so a matching document still counts
        // after its tab has gone.
        if (dynamic_cast<KovaldiDocument_Matching*>(document) != nullptr) return true;
    }
    return false;
}

void KovaldiDocumentController::bringDocumentForMatchingToFront() {
    for (KovaldiDocument* document : m_documents) {
        if (dynamic_cast<KovaldiDocument_Matching*>(document) != nullptr) BringToFront(document);
    }
}

void KovaldiDocumentController::bringDocumentToFrontForTab(const GamesTab* tab) {
    for (KovaldiDocument* document : m_documents) {
        if (document->tab() == tab) BringToFront(document);
    }
}

void KovaldiDocumentController::addDocument(KovaldiDocument* document) {
    // A document listed twice would be deleted twice by the destructor, and removeDocument would
    // leave a dangling entry behind.
    if (document != nullptr && !m_documents.contains(document)) m_documents.append(document);
}

void KovaldiDocumentController::removeDocument(KovaldiDocument* document) {
    // A document that is not listed is left alone, so a second call for the same one does nothing.
    if (!m_documents.removeOne(document)) return;
    document->deleteLater();
    // The style's drawings are cached under keys of each widget's own palette, so what a
    // window's widgets put in the pixmap cache is never used again once it has gone; the
    // cache would grow with every window until its 10 MB limit. The windows left draw
    // theirs again as they need them.
    QPixmapCache::clear();
}

KovaldiDocument* KovaldiDocumentController::holderOfSpecialTab(int tabType) const {
    // Relies on the numeric order of the tab types: those below kTabLibrary have no single holder
    // and can be open in many documents at once.
    if (tabType < kTabLibrary) return nullptr;
    UserInterface* ui = UserInterface::Default();
    if (ui == nullptr || ui->GlobalData() == nullptr) return nullptr;
    GamesTab* tab = ui->GlobalData()->Tabs().TabOfType(tabType);
    return tab != nullptr ? DocumentOfTab(tab) : nullptr;
}

KovaldiDocument* KovaldiDocumentController::makeUntitledDocumentOfType(const QString& type, QString* error) {
    KovaldiDocument* document = newDocumentOfType(type);
    // Covers both a type without a class and a failed init; deleting the null pointer of the first
    // case does nothing.
    if (document == nullptr || !document->init()) {
        delete document;
        if (error != nullptr) *error = QStringLiteral("A document of the type “%1” cannot be made.").arg(type);
        return nullptr;
    }
    document->setFileType(type);
    // Counted only after init succeeded, so a failure uses up no number and the first untitled
    // document gets 1. The caller has to list the document.
    document->setUntitledNumber(++m_untitledCount);
    return document;
}

KovaldiDocument* KovaldiDocumentController::openUntitledDocumentAndDisplay(bool display, QString* error) {
    const QString type = defaultType();
    if (KovaldiDocument* holder = holderOfSpecialTab(TabTypeOfDocumentType(type))) {
        BringToFront(holder);
        return holder;
    }
    KovaldiDocument* document = makeUntitledDocumentOfType(type, error);
    if (document == nullptr) return nullptr;
    // Listed before its window is built, so a lookup by tab made meanwhile already finds it.
    addDocument(document);
    document->makeWindowControllers();
    if (display) document->showWindows();
    return document;
}

KovaldiDocument* KovaldiDocumentController::documentForURL(const QString& path) const {
    const QString canonical = Canonical(path);
    for (KovaldiDocument* document : m_documents) {
        // Untitled documents have no path and are passed over.
        if (!document->fileURL().isEmpty() && Canonical(document->fileURL()) == canonical) return document;
    }
    return nullptr;
}

void KovaldiDocumentController::openDocumentWithContentsOfURL(const QString& path, bool display,
                                                              OpenCompletion completion) {
    // Each way out of this function calls finish once, except the deferral below, which hands the
    // completion on to the later call. Capturing by reference is enough because finish never
    // outlives this call.
    auto finish = [&completion](KovaldiDocument* document, bool wasOpen, const QString& error) {
        if (completion) completion(document, wasOpen, error);
    };
    // One open at a time: a file handed over while a large one is read waits for it.
    if (OpenProgressDialog::Active() != nullptr) {
        // Tries again every 100 ms: when the running read ends 250 ms after the request, the file
        // is opened at about 300 ms. The path and the completion are copied, since this call's own
        // are gone by then. With the controller as context, the timer lapses if the controller is
        // destroyed first.
        QTimer::singleShot(100, this, [this, path, display, completion] {
            openDocumentWithContentsOfURL(path, display, completion);
        });
        return;
    }
    // Looked at without opening it: a pipe or a device read as a record would hold the
    // application for good. A folder opens as a collection of its game files.
    String8 file;
    String8FromQString(path, file);
    switch (FileStream::KindOfPath(file.Text())) {
        case FileStream::PathKind::kFolder: {
            KovaldiDocument* folder = documentForURL(path);
            if (folder == nullptr) folder = KovaldiAppCommands::OpenFolderPanelEnded(path);
            finish(folder, false, QString());
            return;
        }
        case FileStream::PathKind::kOther:
        case FileStream::PathKind::kTooLarge: {
            const QString error = QStringFromString8(GetLangText(kTextNotAGameFile)) + QLatin1Char(' ') + path;
            presentError(error);
            finish(nullptr, false, error);
            return;
        }
        default:
            break;
    }
    const QString type = typeForContentsOfURL(path);
    KovaldiDocument* open = documentForURL(path);
    // The path is tried first, then the special tab. With first.prb in the problems tab, opening
    // second.prb therefore answers with the document of first.prb, and second.prb is not read.
    if (open == nullptr) open = holderOfSpecialTab(TabTypeOfDocumentType(type));
    if (open != nullptr) {
        if (display) BringToFront(open);
        finish(open, true, QString());
        return;
    }
    KovaldiDocument* document = newDocumentOfType(type);
    if (document == nullptr || !document->init()) {
        delete document;
        const QString error = QStringLiteral("The document “%1” could not be opened.").arg(QFileInfo(path).fileName());
        presentError(error);
        finish(nullptr, false, error);
        return;
    }
    document->setFileType(type);
    document->setFileURL(Canonical(path));
    if (!document->readFromURL(path, type)) {
        // Asked before the delete, because the answer lives in the document.
        const bool cancelled = document->openCancelled();
        delete document;
        if (cancelled) {
            // The user stopped the reading: no window, no error.
            finish(nullptr, false, QString());
            return;
        }
        const QString error = QStringLiteral("The document “%1” could not be opened.").arg(QFileInfo(path).fileName());
        presentError(error);
        finish(nullptr, false, error);
        return;
    }
    // Only a document that was read gets listed, so the deletes above never leave a dangling entry
    // in m_documents.
    addDocument(document);
    document->makeWindowControllers();
    if (display) document->showWindows();
    finish(document, false, QString());
}

void KovaldiDocumentController::openDocument(QWidget* parent) {
    const QStringList paths = CurrentFilePanels().ChooseFilesToOpen(
        parent, QString(), QStringLiteral("Go games (*.sgf *.SGF *.ugf *.ugi *.ngf *.gib *.prb);;All files (*)"));
    // Each file is opened by itself: one that fails reports its own error and the rest still open.
    // An empty choice opens nothing.
    for (const QString& path : paths) openDocumentWithContentsOfURL(path, true, nullptr);
}

void KovaldiDocumentController::newDocument() { openUntitledDocumentAndDisplay(true, nullptr); }

void KovaldiDocumentController::presentError(const QString& text) {
    if (!m_presentsErrors) return;
    // open() returns at once, so the caller goes on to its completion while the box is still up.
    // The box has no parent and deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, QString(), text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->open();
}
