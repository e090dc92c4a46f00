#pragma once

// What the close sequence needs from the message editor: whether an edit is pending, and how to
// save it or drop it.
class UnsavedMessage
{
public:
    virtual ~UnsavedMessage() = default;
    virtual bool hasUnsavedMessage() const = 0;
    virtual void saveMessage() = 0;
    virtual void discardChanges() = 0;
};

class TfrmSendSMS;
// The project view's editor as the close sequence sees it.
class EditorUnsaved : public UnsavedMessage
{
public:
    explicit EditorUnsaved(TfrmSendSMS *view);
    bool hasUnsavedMessage() const override;
    void saveMessage() override;
    void discardChanges() override;

private:
    TfrmSendSMS *m_view;
};
