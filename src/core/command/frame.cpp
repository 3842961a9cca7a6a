#include "core/command/frame.h"

#include <algorithm>

#include "core/command/alert_messages.h"
#include "core/command/user_interface.h"
#include "core/settings/alert_queue.h"

namespace {

// Set while a frame puts a message to the user, so that a message shown from inside the
// question does not start a second one.
int gShowMessageDepth = 0;

GameTabs* RegistryOf(UserInterface* ui) {
    if (ui == nullptr || ui->GlobalData() == nullptr) return nullptr;
    return &ui->GlobalData()->Tabs();
}

constexpr int kResignAnswer = 3;

}  // namespace

Frame::Frame(UserInterface* ui, FrameList* list) : GameTabsObserver(RegistryOf(ui)), m_interface(ui), m_frameList(list) {}

Frame::~Frame() {
    if (m_frameList != nullptr) m_frameList->Remove(this);
}

void Frame::TabAdded(int key, Frame* frame) {
    if (frame != this) return;
    if (std::find(m_tabKeys.begin(), m_tabKeys.end(), key) == m_tabKeys.end()) m_tabKeys.push_back(key);
}

void Frame::TabRemoved(GamesTab*) {}

void Frame::ShowMessage() {
    if (gShowMessageDepth > 0) return;
    struct DepthScope {
        DepthScope() { ++gShowMessageDepth; }
        ~DepthScope() { --gShowMessageDepth; }
    } depth;
    PendingAlert alert;
    if (!TakeNextAlert(alert)) return;
    if (alert.kind == kAlertErrorReport) {
        ShowInfoText(alert.text);
    } else if (m_interface != nullptr) {
        int answer = m_interface->Ask(this, alert);
        if (alert.kind == kAlertDocumentQuestion || alert.kind == kAlertDocumentQuestionKind3) {
            AlertEnded(alert, answer);
        }
    }
    // The message has been put to the user: leaving it at the head, marked shown, would
    // hold back every message behind it.
    RemoveFirstAlert();
}

void Frame::AlertEnded(const PendingAlert& alert, int answer) {
    if (m_interface == nullptr) return;
    if (alert.textId == kMessageResign && answer != kResignAnswer) return;
    m_interface->AlertEnded(alert, answer);
}

void Frame::ShowInfoText(const String8&) {}

FrameList::FrameList(UserInterface* ui) : m_interface(ui) {}

FrameList::~FrameList() {
    // The frames outlive the list; they must not reach back into it.
    for (Frame* frame : m_frames) frame->m_frameList = nullptr;
}

void FrameList::Set(void* platformData) { m_platformData = platformData; }

Frame* FrameList::AddNewFrame() {
    Frame* frame = NewFrame(0);
    if (frame != nullptr) Append(frame);
    return frame;
}

Frame* FrameList::FrameOfKey(int key) const {
    for (Frame* frame : m_frames) {
        const std::vector<int>& keys = frame->TabKeys();
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return frame;
    }
    return nullptr;
}

GameTabs* FrameList::Registry() const { return RegistryOf(m_interface); }

void FrameList::Append(Frame* frame) {
    if (frame == nullptr) return;
    if (std::find(m_frames.begin(), m_frames.end(), frame) == m_frames.end()) m_frames.push_back(frame);
}

void FrameList::Remove(Frame* frame) { m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), frame), m_frames.end()); }
