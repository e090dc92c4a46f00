// The project view's side of the message editor: the pane is built here and the view's editor
// commands (also reached from the main window's "消息" drop-down) go to it.
#include "messaging/MessageEditor.h"
#include "messaging/ui/MessageEditorPane.h"
#include "messaging/ui/TfrmSendSMS.h"
#include "ui_TfrmSendSMS.h"

#include <QEvent>

void TfrmSendSMS::buildEditor()
{
    // The pane is built over the generated form and given the session, the editor and the list
    // controller.
    m_pane = new MessageEditorPane(*ui, this, m_session, *m_editor, m_lists);
    // The view keeps the pane's open menu, so rebuildOpenMenu fills the menu the pane shows.
    _PopupMenuOpen_SMS = m_pane->openMenu();
}

bool TfrmSendSMS::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the pending list in buildSendControls. Each resize re-centres the
    // progress and countdown panels over it.
    if (watched == ui->_ListWaiting && event->type() == QEvent::Resize)
        placePanels();
    // The event is still handed on, so the list handles its resize as usual.
    return QWidget::eventFilter(watched, event);
}

MessageFields TfrmSendSMS::pageFields() const
{
    return m_pane->pageFields();
}

void TfrmSendSMS::showFields(const MessageFields &m)
{
    m_pane->showFields(m);
}

void TfrmSendSMS::editingStateChanged(bool editing)
{
    m_pane->editingStateChanged(editing);
    // The send panel is hidden while a message is being written; the main window learns of the
    // change afterwards.
    ui->_SendPanel->setVisible(!editing);
    emit editingChanged(editing);
}

void TfrmSendSMS::NewSMSClick(int kind)
{
    m_pane->NewSMSClick(kind);
}

void TfrmSendSMS::EditSMSClick()
{
    m_pane->EditSMSClick();
}

void TfrmSendSMS::CancelClick()
{
    m_pane->CancelClick();
}

void TfrmSendSMS::DeleteSMSClick()
{
    m_pane->DeleteSMSClick();
}

void TfrmSendSMS::RzToolButton_ClearClick()
{
    m_pane->RzToolButton_ClearClick();
}

void TfrmSendSMS::PrevClick()
{
    m_pane->PrevClick();
}

void TfrmSendSMS::CancelPrev()
{
    m_pane->CancelPrev();
}

void TfrmSendSMS::RzToolButton10Click()
{
    m_pane->RzToolButton10Click();
}

void TfrmSendSMS::RzToolButton9Click()
{
    m_pane->RzToolButton9Click();
}

void TfrmSendSMS::_CustomKeywordClick()
{
    m_pane->_CustomKeywordClick();
}
