/*
 * Connects windows with the tab registry, the queue of messages and the saved settings. A frame
 * observes the registry and notes the keys of tabs added for it, which is how FrameList finds the
 * frame of a tab. Messages are taken from the queue one per call, put to the user, and removed
 * once any answer has been acted on. Settings are written as nested elements, frames, then frame,
 * then tab, and read back in the same order, each level leaving its children to the next. Frame
 * and list point at each other without owning, so whichever is destroyed first detaches itself.
 */
#include "core/command/frame.h"

#include <algorithm>

#include "core/base/string8.h"
#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/command/alert_messages.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/settings/alert_queue.h"

namespace {

// Set while a frame puts a message to the user, so that a message shown from inside the
// question does not start a second one.
int gShowMessageDepth = 0;

// Null when there is no interface or no global data; callers have to allow for that. The registry
// belongs to the global data.
GameTabs* RegistryOf(UserInterface* ui) {
    if (ui == nullptr || ui->GlobalData() == nullptr) return nullptr;
    return &ui->GlobalData()->Tabs();
}

constexpr int kResignAnswer = 3;

}  // namespace

// The base is built before the members, so the registry is taken from the parameter and not from
// m_interface. The frame does not enter itself in the list; Append does that.
Frame::Frame(UserInterface* ui, FrameList* list) : GameTabsObserver(RegistryOf(ui)), m_interface(ui), m_frameList(list) {}

Frame::~Frame() {
    if (m_frameList != nullptr) m_frameList->Remove(this);
}

void Frame::TabAdded(int key, Frame* frame) {
    // Tabs added for other frames are announced here too, and are ignored.
    if (frame != this) return;
    if (std::find(m_tabKeys.begin(), m_tabKeys.end(), key) == m_tabKeys.end()) m_tabKeys.push_back(key);
}

void Frame::TabRemoved(GamesTab*) {}

void Frame::ShowMessage() {
    // The depth is shared by all frames, so a question open in one holds back messages in the
    // others.
    if (gShowMessageDepth > 0) return;
    // Lowers the depth on every way out, including the early return for an empty queue; a count
    // left raised would silence all later messages.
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
    // The message has been put to the user: leaving it queued, marked shown, would hold
    // back every message behind it.
    RemoveAlert(alert.id);
}

void Frame::AlertEnded(const PendingAlert& alert, int answer) {
    if (m_interface == nullptr) return;
    // With kMessageResign, answer 1 stops here and answer 3 is passed on; for any other message
    // every answer is passed on.
    if (alert.textId == kMessageResign && answer != kResignAnswer) return;
    m_interface->AlertEnded(alert, answer);
}

void Frame::ShowInfoText(const String8&) {}

void Frame::WriteSettings(XMLFileWriter& writer) {
    // Zeros stand if GetRect sets nothing, and ReadSettings takes a zero size as no rectangle.
    int x = 0, y = 0, width = 0, height = 0;
    GetRect(x, y, width, height);
    XMLElement frame("frame", writer);
    writer.WriteAttributeInt(String8("x"), x);
    writer.WriteAttributeInt(String8("y"), y);
    writer.WriteAttributeInt(String8("w"), width);
    writer.WriteAttributeInt(String8("h"), height);
    writer.WriteAttribute(String8("maximized"), String8(IsMaximized() ? "1" : "0"));
    if (m_registry == nullptr) return;
    ListOf<GamesTab> special;
    m_registry->SpecialTabs(special);
    // These come from the registry, not from this frame's keys, so two frames on one registry
    // write the same tabs.
    for (int i = 0; i < special.Count(); ++i) special.GetAt(i)->WriteSettings(writer);
}

namespace {

// The type of a "tab" element's name; -1 for a name of no tab type.
int TabTypeOfName(const String8& name) {
    // Relies on the tab types being consecutive values between these two; a type outside them is
    // not recognised.
    for (int type = kTabGames; type <= kTabMyProblems; ++type) {
        if (name.EqualsText(TabTypeName(type))) return type;
    }
    return -1;
}

// The special tabs a frame's settings may bring back, one each.
bool MayRegister(const GameTabs& registry, int type) {
    switch (type) {
        case kTabProblems:
        // Problems and tutorial share one place: once a problems tab is registered, both are
        // refused.
        case kTabTutorial: return registry.TabOfType(kTabProblems) == nullptr;
        case kTabLibrary:
        case kTabMatching: return true;
        default: return false;
    }
}

}  // namespace

void Frame::ReadSettings(XMLReader& reader) {
    // The frame's own attributes are read first, because NextChild moves the reader on to the
    // children.
    const int x = reader.GetAttributeInt("x", 0);
    const int y = reader.GetAttributeInt("y", 0);
    const int width = reader.GetAttributeInt("w", 0);
    const int height = reader.GetAttributeInt("h", 0);
    const bool maximized = reader.GetAttributeBool("maximized", false);
    if (!reader.IsEmptyElement()) {
        while (reader.NextChild("frame")) {
            // Without a registry the loop still runs, so that the reader passes over the children
            // and the next frame can be read.
            if (!reader.IsElement("tab") || m_registry == nullptr) continue;
            const int type = TabTypeOfName(reader.GetAttribute("type"));
            // A tab that would be registered nowhere is not made at all.
            if (type < 0 || !MayRegister(*m_registry, type)) continue;
            GamesTab* tab = GameTabs::CreateTab(type);
            if (tab == nullptr) continue;
            // Read before Add, so that observers told of the new tab find it already filled.
            tab->ReadSettings(reader);
            m_registry->Add(tab);
        }
    }
    // A negative size also leaves the rectangle alone, as does a single missing one: w 800 without
    // h changes nothing.
    if (width > 0 && height > 0) SetRect(x, y, width, height);
    if (maximized) SetMaximized(true);
}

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

void FrameList::WriteSettings(XMLFileWriter& writer) {
    XMLElement frames("frames", writer);
    for (Frame* frame : m_frames) frame->WriteSettings(writer);
}

void FrameList::ReadSettings(XMLReader& reader) {
    if (reader.IsEmptyElement()) return;
    while (reader.NextChild("frames")) {
        if (!reader.IsElement("frame")) continue;
        Frame* frame = NewFrame(0);
        if (frame == nullptr) continue;
        // Listed before it reads, so the frame can already be found by key while its tabs are
        // being registered.
        Append(frame);
        frame->ReadSettings(reader);
    }
}

void FrameList::Append(Frame* frame) {
    if (frame == nullptr) return;
    // Keeps each frame in the list once, even if NewFrame has already appended it.
    if (std::find(m_frames.begin(), m_frames.end(), frame) == m_frames.end()) m_frames.push_back(frame);
}

// Compares pointers only, as it must: ~Frame calls it when the derived part of the frame is
// already gone. A frame not in the list changes nothing.
void FrameList::Remove(Frame* frame) { m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), frame), m_frames.end()); }
