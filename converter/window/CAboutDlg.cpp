#include "CAboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("100"));
    setWindowTitle(QString::fromUtf8("A propos de Tarvik"));

    auto* icon = new QLabel(this);
    const QIcon programIcon = parent ? parent->windowIcon() : windowIcon();
    icon->setPixmap(programIcon.pixmap(32, 32));

    auto* text = new QVBoxLayout;
    text->addWidget(new QLabel(QStringLiteral("Tarvik version 2.9"), this));
    text->addWidget(new QLabel(QString::fromUtf8("Auteur : l'équipe Tarvik"), this));
    text->addWidget(new QLabel(QStringLiteral("https://tarvik.example.org"), this));
    text->addWidget(new QLabel(QStringLiteral("contact@tarvik.example.org"), this));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    top->addWidget(ok, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
