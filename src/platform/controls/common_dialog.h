#pragma once
// The hidden common dialog control: the settings of one open or save dialog (DialogKind 0 open,
// 1 save; Filter "display|pattern"; DefaultExtension; InitialFolder; FileName). RunCommonDialog
// (platform/runtime/common_dialog.h) shows the dialog these settings describe.

#include <QWidget>

class CommonDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int dialogKind MEMBER dialogKind)
    Q_PROPERTY(QString filter MEMBER filter)
    Q_PROPERTY(QString defaultExtension MEMBER defaultExtension)
    Q_PROPERTY(QString initialFolder MEMBER initialFolder)
    Q_PROPERTY(QString fileName MEMBER fileName)

public:
    explicit CommonDialog(QWidget* parent = nullptr) : QWidget(parent) { setVisible(false); }

    // A hidden control stays hidden when its window is shown.
    void setVisible(bool) override { QWidget::setVisible(false); }

    int dialogKind = 0;
    QString filter;
    QString defaultExtension;
    QString initialFolder;
    QString fileName;
};
