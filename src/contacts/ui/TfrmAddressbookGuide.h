#pragma once

#include "data/Csv.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "更改映射": which address-book field a file column goes to, and whether it is imported.
class TfrmFields : public QDialog
{
    Q_OBJECT
public:
    TfrmFields(const QString &fieldText, int preselect, QWidget *parent = nullptr);
    int field() const { return m_field; }
    bool importIt() const;
    void NextClick();

private:
    QListWidget *m_list;
    QCheckBox *m_import;
    int m_field = -1;
};

// "导入/导出向导": import maps the file's columns to address-book fields; export writes chosen fields.
class TfrmAddressbookGuide : public QDialog
{
    Q_OBJECT
public:
    enum class Direction { Import = 0, Export = 1 };
    TfrmAddressbookGuide(const QSqlDatabase &db, Direction direction, QWidget *parent = nullptr);

    void setFileName(const QString &file);
    // Import: how the file's bytes are read (decided from the file unless chosen).
    void setReadCharset(CsvCharset charset);
    // Import: the encoding the file was read in and its rows, as the mapping step shows them.
    QString readInfo() const;
    void nextClick(); // "下一步" / "完成"
    void backClick();
    // The mapping of a file column (row) to a field, as the mapping dialog decides it.
    void mapRow(int row, int field, bool import);
    void mapRowInteractive(int row, bool byCheck = false);
    void selectAll();
    void clearAll();
    void stopImport() { m_stop = true; }
    // Export: the fields (indexes into AddressFields) checked, and the encoding box.
    void checkExportField(int field, bool on);
    void setGbk(bool gbk);
    int imported() const { return m_imported; }
    QTreeWidget *mappingList() const { return m_mapping; }

private:
    void showFileStep();
    void finishImport();
    void finishExport();

    QSqlDatabase m_db;
    Direction m_direction;
    QStackedWidget *m_pages;
    QLabel *m_fileLabel;
    QLineEdit *m_file;
    QTreeWidget *m_mapping;
    QListWidget *m_fields;
    QComboBox *m_encoding;
    QPushButton *m_mapButton;
    QPushButton *m_selectAll;
    QPushButton *m_clear;
    QPushButton *m_back;
    QPushButton *m_next;
    QPushButton *m_cancel;
    QLabel *m_progress;
    QPushButton *m_stopButton;
    QComboBox *m_readCharset;
    QLabel *m_readInfo;
    CsvTable m_table;
    bool m_stop = false;
    bool m_mapping_check_guard = false;
    int m_imported = 0;
};
