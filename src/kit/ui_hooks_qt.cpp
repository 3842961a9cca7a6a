/*
 * Connects the core's user-interface requests to Qt's clipboard and cursor stack and to a sound
 * mixer. The constructor publishes the object through gUIHooks, which is how the core reaches it.
 * Cursor and clipboard calls first check that a QGuiApplication exists, so under a plain
 * QCoreApplication they change nothing.
 */
#include "kit/ui_hooks_qt.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>

#include "kit/resource_folder.h"
#include "kit/sound_mixer.h"
#include "kit/string_bridge.h"

UIHooksQt::UIHooksQt() : m_mixer(std::make_unique<SoundMixer>()) { gUIHooks = this; }

UIHooksQt::~UIHooksQt() {
    while (m_busyDepth > 0) SetBusyCursor(false);
    // A hooks object made later may have taken over the global; it must stay installed when this
    // older one goes.
    if (gUIHooks == this) gUIHooks = nullptr;
}

ScreenRect UIHooksQt::GetScreenRect() { return ScreenRect{0, 0, 480, 320}; }

// Each request pushes one cursor on Qt's application-wide stack, and m_busyDepth counts those
// pushed here. An end without a matching request therefore pops nothing, which leaves cursors set
// by other code alone.
void UIHooksQt::SetBusyCursor(bool busy) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busyDepth;
    } else if (m_busyDepth > 0) {
        QGuiApplication::restoreOverrideCursor();
        --m_busyDepth;
    }
}

namespace {

QClipboard* Clipboard() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    return QGuiApplication::clipboard();
}

}  // namespace

bool UIHooksQt::GetClipboardText(String8& text) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    String8FromQString(clipboard->text(), text);
    // False means either no clipboard or no text on it; in the first case the caller's string is
    // left untouched.
    return !text.IsEmpty();
}

bool UIHooksQt::SetClipboardText(const String8& text) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    auto* data = new QMimeData;
    data->setText(QStringFromString8(text));
    // The clipboard takes ownership of the data, so it must not be deleted here.
    clipboard->setMimeData(data);
    return true;
}

// An SVG document goes on the clipboard as text and as an image, so that text editors and
// drawing programs can both take it.
bool UIHooksQt::SetClipboardSVG(const String8& svg) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    auto* data = new QMimeData;
    data->setText(QStringFromString8(svg));
    data->setData(QStringLiteral("image/svg+xml"), QByteArray(svg.Text(), svg.Length()));
    clipboard->setMimeData(data);
    return true;
}

SoundResource UIHooksQt::SoundForNumber(unsigned sound) {
    static constexpr SoundResource kSounds[] = {
        {"sound_error", 0.6f},    {"play_stone_1", 0.8f}, {"play_stone_2", 0.75f},
        {"play_stone_2", 0.4f},   {"play_pass_move", 1.0f}, {"play_stone_1", 0.8f},
        {"stones_in_bowl", 1.0f}, {"captured_stone", 0.55f}, {"play_stone_1", 1.0f},
    };
    if (sound > 8) sound = 0;
    return kSounds[sound];
}

void UIHooksQt::PlaySound(unsigned sound) {
    // The number is also the mixer's voice, so it needs the same limit as the table lookup: 9
    // plays entry 0 on voice 0. Numbers 2 and 3 share a file but differ in volume, 0.75 against
    // 0.4.
    if (sound > 8) sound = 0;
    SoundResource resource = SoundForNumber(sound);
    QString path = ResourcePath(QStringLiteral("sounds/%1.wav").arg(QLatin1String(resource.name)));
    m_mixer->Play(int(sound), path.toStdString(), resource.volume);
}

bool UIHooksQt::IsSoundLoaded(unsigned sound) const { return m_mixer->IsLoaded(sound > 8 ? 0 : int(sound)); }
