/*
 * A two-step exchange of codes that opens a peer link. Inviting creates an IceLink at once and
 * gathers its code. The answer pasted later goes to Meet on that same link. Replying first reads
 * the friend's invitation, then creates the link, gathers its answer and calls Meet at once. The
 * IceLink's codeReady, failed and met signals drive the widgets through lambdas that capture this.
 * The window deletes itself on close, along with any link not taken by TakeLink.
 */
#include "ui/wnd_internet.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>

#include "platform/stderr_line.h"

namespace lv {

WndInternet::WndInternet(IceServers servers) : QWidget(nullptr, Qt::Window), servers_(std::move(servers)) {
  setObjectName(QStringLiteral("WndInternet"));
  setWindowTitle(QStringLiteral("Play over the internet"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  btnInvite = new QPushButton(QStringLiteral("&Invite a friend"), this);
  btnInvite->setObjectName(QStringLiteral("btnInvite"));
  btnReply = new QPushButton(QStringLiteral("&Reply to an invitation"), this);
  btnReply->setObjectName(QStringLiteral("btnReply"));
  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setWordWrap(true);
  lblStatus->setMinimumWidth(560);
  txtMyCode = new QLineEdit(this);
  txtMyCode->setObjectName(QStringLiteral("txtMyCode"));
  txtMyCode->setReadOnly(true);
  txtMyCode->setPlaceholderText(QStringLiteral("Your code comes here"));
  btnCopy = new QPushButton(QStringLiteral("&Copy"), this);
  btnCopy->setObjectName(QStringLiteral("btnCopy"));
  lblTheirCode = new QLabel(QStringLiteral("Your friend's code:"), this);
  txtTheirCode = new QLineEdit(this);
  txtTheirCode->setObjectName(QStringLiteral("txtTheirCode"));
  txtTheirCode->setMaxLength(static_cast<int>(kMaxCodeInput));
  lblTheirCode->setBuddy(txtTheirCode);
  btnUseCode = new QPushButton(QStringLiteral("&Use this code"), this);
  btnUseCode->setObjectName(QStringLiteral("btnUseCode"));
  // Auto-default lets Enter or Space press whichever of these buttons has focus.
  for (QPushButton* b : {btnInvite, btnReply, btnCopy, btnUseCode}) b->setAutoDefault(true);
  grid->addWidget(btnInvite, 0, 0);
  grid->addWidget(btnReply, 0, 1);
  grid->addWidget(lblStatus, 1, 0, 1, 2);
  grid->addWidget(txtMyCode, 2, 0);
  grid->addWidget(btnCopy, 2, 1);
  grid->addWidget(lblTheirCode, 3, 0, 1, 2);
  grid->addWidget(txtTheirCode, 4, 0);
  grid->addWidget(btnUseCode, 4, 1);
  grid->setColumnStretch(0, 1);
  txtMyCode->setMinimumWidth(720);
  // Until Begin picks a side, only Invite and Reply can be used.
  for (QWidget* w : {static_cast<QWidget*>(txtMyCode), static_cast<QWidget*>(btnCopy),
                     static_cast<QWidget*>(lblTheirCode), static_cast<QWidget*>(txtTheirCode),
                     static_cast<QWidget*>(btnUseCode)}) {
    w->setEnabled(false);
  }
  Say(QStringLiteral("Play with a friend anywhere, with no port to open: one of you invites, the other replies. "
                     "You exchange two short codes by any chat."));
  connect(btnInvite, &QPushButton::clicked, this, [this] { Begin(true); });
  connect(btnReply, &QPushButton::clicked, this, [this] { Begin(false); });
  connect(btnCopy, &QPushButton::clicked, this, [this] {
    QGuiApplication::clipboard()->setText(txtMyCode->text());
  });
  connect(btnUseCode, &QPushButton::clicked, this, &WndInternet::UseTheirCode);
  connect(txtTheirCode, &QLineEdit::returnPressed, this, &WndInternet::UseTheirCode);
}

WndInternet::~WndInternet() = default;

void WndInternet::Say(const QString& text) {
  lblStatus->setText(text);
  adjustSize();  // a longer sentence takes more lines: the window grows rather than cut it
}

void WndInternet::Begin(bool inviting) {
  // Read later by UseTheirCode to decide which kind of code to accept and whether a link already
  // exists.
  inviting_ = inviting;
  btnInvite->setEnabled(false);
  btnReply->setEnabled(false);
  // Replying makes no link yet: the answer code is made only after the invitation has been read
  // without a problem.
  if (!inviting) {
    // The friend's invitation comes first; this side's answer is made once it reads well.
    lblTheirCode->setText(QStringLiteral("Your &friend's invitation:"));
    for (QWidget* w : {static_cast<QWidget*>(lblTheirCode), static_cast<QWidget*>(txtTheirCode),
                       static_cast<QWidget*>(btnUseCode)}) {
      w->setEnabled(true);
    }
    txtTheirCode->setFocus();
    Say(QStringLiteral("Paste the invitation your friend sent, then \"Use this code\"."));
    return;
  }
  lblTheirCode->setText(QStringLiteral("Your &friend's answer:"));
  // The inviting side's link lives from here until it is taken or the window is deleted;
  // UseTheirCode calls Meet on it later.
  link_ = std::make_unique<IceLink>(servers_, true);
  connect(link_.get(), &IceLink::codeReady, this, [this](const QString& code) {
    txtMyCode->setText(code);
    for (QWidget* w : {static_cast<QWidget*>(txtMyCode), static_cast<QWidget*>(btnCopy),
                       static_cast<QWidget*>(lblTheirCode), static_cast<QWidget*>(txtTheirCode),
                       static_cast<QWidget*>(btnUseCode)}) {
      w->setEnabled(true);
    }
    btnCopy->setFocus();
    QString text = QStringLiteral("Send this invitation to your friend by any chat (it is good for %1 minutes), then "
                                  "paste the answer they send back.")
                       .arg(kCodeLifetimeMinutes);
    // With neither a STUN nor a TURN host set, the code can only hold this network's addresses.
    if (servers_.stunHost.empty() && servers_.turnHost.empty()) {
      text += QStringLiteral(" No STUN server is set in the settings: only a friend on this network can reach you.");
    } else if (link_->RelayRefused()) {
      text += QStringLiteral(" The relay server gave no address (check its user and password in the settings).");
    }
    Say(text);
  });
  connect(link_.get(), &IceLink::failed, this, [this](const QString& sentence) {
    Say(sentence + QStringLiteral(" Close this window to go back to the menu."));
    SayOnStderr(sentence.toStdString());
    // After a failure no code can be used, so the window's only way on is to close.
    btnUseCode->setEnabled(false);
  });
  connect(link_.get(), &IceLink::met, this, &WndInternet::met);
  Say(QStringLiteral("Asking the servers for this computer's address on the internet (a few seconds)\u2026"));
  link_->Gather();
}

void WndInternet::UseTheirCode() {
  // The inviting side expects an answer and the replying side an invitation; ReadInternetCode also
  // checks the code's age against the current clock.
  const InternetCode::Kind wanted = inviting_ ? InternetCode::Kind::Answer : InternetCode::Kind::Invitation;
  const CodeReading read =
      ReadInternetCode(txtTheirCode->text().toStdString(), QDateTime::currentSecsSinceEpoch(), wanted);
  // A bad code leaves the field and button enabled, so the player can paste again.
  if (read.problem != CodeProblem::None) {
    Say(QString::fromStdString(CodeProblemText(read.problem, wanted)));
    return;
  }
  // Disabled before anything else, so a second press or Enter cannot start a second Meet.
  txtTheirCode->setEnabled(false);
  btnUseCode->setEnabled(false);
  const QString meeting =
      QStringLiteral("Looking for a path to your friend's game through both routers (up to half a minute)\u2026");
  if (inviting_) {
    Say(meeting);
    link_->Meet(read.code);
    return;
  }
  // The replying side's link is made only now. Its codeReady lambda copies the friend's code,
  // because read goes out of scope when this method returns.
  link_ = std::make_unique<IceLink>(servers_, false);
  connect(link_.get(), &IceLink::codeReady, this, [this, theirs = read.code, meeting](const QString& code) {
    txtMyCode->setText(code);
    txtMyCode->setEnabled(true);
    btnCopy->setEnabled(true);
    btnCopy->setFocus();
    Say(QStringLiteral("Send this answer back to your friend by the same chat now: they should paste it within half "
                       "a minute. The game starts a moment after."));
    // Meet starts as soon as the answer is shown, which is why the text asks for the answer to be
    // pasted within half a minute.
    link_->Meet(theirs);
  });
  connect(link_.get(), &IceLink::failed, this, [this](const QString& sentence) {
    Say(sentence + QStringLiteral(" Close this window to go back to the menu."));
    SayOnStderr(sentence.toStdString());
  });
  connect(link_.get(), &IceLink::met, this, &WndInternet::met);
  Say(QStringLiteral("Asking the servers for this computer's address on the internet (a few seconds)\u2026"));
  link_->Gather();
}

std::unique_ptr<IceLink> WndInternet::TakeLink() {
  // Cuts every connection from the link to this window. The lambdas capture this, so this must
  // happen before the window is deleted on close while the caller keeps the link.
  if (link_) link_->disconnect(this);
  return std::move(link_);
}

// Accepted, so WA_DeleteOnClose deletes the window after closed is emitted.
void WndInternet::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

}  // namespace lv
