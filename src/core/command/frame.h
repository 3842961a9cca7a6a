#pragma once
// Frame: the core's model of a window that holds tabs, and FrameList, the frames of a
// user interface. A frame hears of the tabs added to the registry, can put the next
// queued message to the user and act on the answer. The platform supplies the concrete
// classes; on the desktop, documents and their windows do the real work, so most of
// their operations stay empty. Main thread only.

#include <vector>

#include "core/command/global_data.h"

class FrameList;
class String8;
class UserInterface;
class XMLFileWriter;
class XMLReader;
struct PendingAlert;

class Frame : public GameTabsObserver {
public:
    // Observes the registry of the interface's global data (null without one).
    Frame(UserInterface* ui, FrameList* list);
    // Leaves its list's frames, then the registry's observers.
    ~Frame() override;

    // Keeps the key when the tab was added for this frame.
    void TabAdded(int key, Frame* frame) override;
    void TabRemoved(GamesTab* tab) override;

    // Puts the first queued message not yet shown to the user: kind 5 as an info text,
    // others through UserInterface::Ask; questions (kinds 2 and 3) get their answer acted
    // on. Does nothing when called again from inside the question it is asking.
    virtual void ShowMessage();
    // As UserInterface::AlertEnded, except that message 545 acts on the answer 3 only.
    virtual void AlertEnded(const PendingAlert& alert, int answer);
    virtual void ShowInfoText(const String8& text);
    virtual void GetRect(int& x, int& y, int& width, int& height) = 0;
    virtual bool IsMaximized() = 0;
    virtual void SetRect(int x, int y, int width, int height) = 0;
    virtual void SetMaximized(bool maximized) = 0;

    // One "frame" element: the place on the screen and the special tabs of the registry
    // (problems, library, matching) as "tab" elements.
    void WriteSettings(XMLFileWriter& writer);
    // Reads the "frame" element the reader stands on. The settings come from a file: only
    // the special tab types are made and registered, one per type (a second problems tab
    // is skipped; library and matching replace the one registered); every other "tab"
    // element is skipped. A width or height of 0 leaves the rectangle as it is.
    void ReadSettings(XMLReader& reader);

    UserInterface* Interface() const { return m_interface; }
    FrameList* List() const { return m_frameList; }
    const std::vector<int>& TabKeys() const { return m_tabKeys; }

protected:
    UserInterface* m_interface;  // not owned
    FrameList* m_frameList;      // not owned

private:
    friend class FrameList;
    std::vector<int> m_tabKeys;
};

class FrameList {
public:
    explicit FrameList(UserInterface* ui);
    FrameList(const FrameList&) = delete;
    FrameList& operator=(const FrameList&) = delete;
    // Frees the list of frames; the frames themselves are not deleted.
    virtual ~FrameList();

    // Keeps the platform's pointer; the core never reads it.
    virtual void Set(void* platformData);
    // A new frame bound to the list's interface; never null.
    virtual Frame* NewFrame(int flag) = 0;

    // NewFrame, appended to the frames unless present.
    Frame* AddNewFrame();
    // The first frame whose keys hold the key; null when none.
    Frame* FrameOfKey(int key) const;
    GameTabs* Registry() const;
    // A "frames" element with every frame's "frame" element, in list order.
    void WriteSettings(XMLFileWriter& writer);
    // For each "frame" child of the "frames" element the reader stands on: a new frame,
    // appended unless present, reads it.
    void ReadSettings(XMLReader& reader);

    void Append(Frame* frame);
    void Remove(Frame* frame);
    const std::vector<Frame*>& Frames() const { return m_frames; }
    UserInterface* Interface() const { return m_interface; }
    void* PlatformData() const { return m_platformData; }

protected:
    UserInterface* m_interface;  // not owned

private:
    std::vector<Frame*> m_frames;  // not owned
    void* m_platformData = nullptr;
};
