#pragma once
// What the tools panel's rows and buttons send their clicks to: the replay bar, or the
// panel itself. The sender's tag (a command id or a row's text id) says what to do.

class QObject;

class ControlActionTarget {
public:
    virtual ~ControlActionTarget() = default;
    virtual void controlAction(QObject* sender) = 0;
};

// The tag a sender carries: a button's command id or a row label's text id; 0 for others.
int SenderTag(const QObject* sender);
// The command id a tag stands for: the row labels' text ids become the commands of their
// modes; 0 for the labels that do nothing (view and annotation rows).
int CommandIdForTag(int tag);
// Sends the click to the target when it takes clicks; a missing target drops it.
void SendControlAction(QObject* target, QObject* sender);
