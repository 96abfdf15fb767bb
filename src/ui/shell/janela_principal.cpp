/*
 * The main window: menus, a toolbar, a folder bar on the left and a stack that switches between
 * the declarations panel and an MDI area holding the open form. Menu items, toolbar buttons and F1
 * all go through executa, which runs a command through the frame (quadro_) with a dialog function
 * taken from dialogos_ if one is registered there, else from DialogoDoComando, and turns
 * exceptions into error messages. The folder bar's signals lead to AbrePasta and AbreFichaDoNo,
 * which replace the open form window and write the navigation state the frame holds. Public
 * methods such as MostraPaineis, AplicaEstado, RestauraArvore and FechaFichasEArvore update the
 * toolbar labels, enabled states and folder bar from outside.
 */
#include "shell/janela_principal.hpp"

#include "store/trata_erro.hpp"

#include "forms/pilha_desfazer.hpp"
#include "lifecycle/abertura.hpp"
#include "painel/janela_painel.hpp"
#include "shell/barra_pastas.hpp"
#include "shell/icone.hpp"
#include "shell/janela_ajuda.hpp"
#include "shell/janela_sobre.hpp"
#include "shell/menu_fichas.hpp"
#include "store/programa.hpp"
#include "base/texto.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QStyle>
#include <QTimer>
#include <QImage>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>

namespace velt::ui {

namespace {

// Pale yellow, &H00C0FFFF&.
const QColor kFundo(255, 255, 192);

// Pictures the style has no standard icon for.
QIcon desenhado(Comando c) {
    // 24 × 24 pictures: a printer for ImprimirFicha, an upward arrow on a blue disc for
    // Transmitir, a question mark on a blue disc for Conteudo; any other command gets an empty
    // transparent picture.
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (c == Comando::ImprimirFicha) {
        g.setPen(QPen(QColor(60, 60, 60), 1.2));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(6.5, 2.5, 11, 8));
        g.setBrush(QColor(150, 150, 160));
        g.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(6.5, 15.5, 11, 6));
        g.drawLine(QPointF(8.5, 18), QPointF(15.5, 18));
    } else if (c == Comando::Transmitir) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(40, 110, 190));
        g.drawEllipse(QRectF(2, 2, 20, 20));
        g.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(12, 17), QPointF(12, 7));
        g.drawLine(QPointF(12, 7), QPointF(8, 11));
        g.drawLine(QPointF(12, 7), QPointF(16, 11));
    } else if (c == Comando::Conteudo) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(40, 110, 190));
        g.drawEllipse(QRectF(2, 2, 20, 20));
        g.setPen(Qt::white);
        QFont f("Liberation Sans");
        f.setBold(true);
        f.setPixelSize(16);
        g.setFont(f);
        g.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, "?");
    }
    return QIcon(p);
}

// The style's picture of a disabled button barely differs from the enabled one:
// it is given grey and faded.
QIcon comDesabilitado(const QIcon& icone) {
    // For each of four sizes the normal pixmap is kept as Normal and a grey copy as Disabled;
    // sizes the icon cannot give are skipped, so a null icon gives an empty result.
    QIcon r;
    for (int lado : {16, 24, 32, 48}) {
        const QPixmap normal = icone.pixmap(QSize(lado, lado));
        if (normal.isNull()) continue;
        r.addPixmap(normal, QIcon::Normal);
        QImage cinza = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < cinza.height(); ++y) {
            auto* linha = reinterpret_cast<QRgb*>(cinza.scanLine(y));
            for (int x = 0; x < cinza.width(); ++x) {
                const int g = qGray(linha[x]);
                // The alpha is scaled to 35%: an opaque pixel's 255 becomes 255 × 35 / 100 = 89.
                linha[x] = qRgba(g, g, g, qAlpha(linha[x]) * 35 / 100);
            }
        }
        r.addPixmap(QPixmap::fromImage(cinza), QIcon::Disabled);
    }
    return r;
}

// The theme icon by its standard name comes first, with the style's standard icon or the picture
// drawn above as fallback; commands without a case get a null icon.
QIcon iconeDoBotao(QStyle* estilo, Comando c) {
    auto tema = [&](const char* nome, QStyle::StandardPixmap reserva) {
        return QIcon::fromTheme(nome, estilo->standardIcon(reserva));
    };
    switch (c) {
        case Comando::Nova: return tema("document-new", QStyle::SP_FileIcon);
        case Comando::Abrir: return tema("document-open", QStyle::SP_DialogOpenButton);
        case Comando::Fechar: return tema("document-close", QStyle::SP_DialogCloseButton);
        case Comando::VerificarPendencias: return tema("dialog-warning", QStyle::SP_MessageBoxWarning);
        case Comando::Gravar: return tema("document-save", QStyle::SP_DialogSaveButton);
        case Comando::ImprimirFicha: return QIcon::fromTheme("document-print", desenhado(c));
        case Comando::Transmitir: return QIcon::fromTheme("network-transmit", desenhado(c));
        case Comando::Conteudo: return QIcon::fromTheme("help-contents", desenhado(c));
        case Comando::Sair: return tema("application-exit", QStyle::SP_BrowserStop);
        default: return {};
    }
}

}  // namespace

// With no interaction passed in, the window creates and owns an InteracaoQt; interacao_ refers to
// whichever one is used, so interacaoPropria_ must be initialised before interacao_ reads it.
JanelaPrincipal::JanelaPrincipal(Programa& programa, Interacao* interacao)
    : programa_(programa),
      interacaoPropria_(interacao ? nullptr : std::make_unique<InteracaoQt>(this)),
      interacao_(interacao ? *interacao : *interacaoPropria_),
      quadro_(programa, *this),
      impressora_(std::make_unique<QPrinter>()) {
    // The wait cursor stays until the timer set at the end of the constructor clears every pushed
    // override cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName("MDIVELT");
    setWindowTitle(" VELT 2008");
    setWindowIcon(IconePrograma());
    programa_.ModoInteracao = "Edicao";

    area_ = new QMdiArea(this);
    area_->setObjectName("areaFichas");
    area_->setBackground(kFundo);
    painelDeclaracoes_ = new JanelaPainel(programa_, interacao_, this);
    connect(painelDeclaracoes_, &JanelaPainel::abrirDeclaracao, this,
            [this](qint64 declaracao) { abreDeclaracao(declaracao); });
    vista_ = new QStackedWidget(this);
    vista_->setObjectName("vista");
    vista_->addWidget(area_);
    vista_->addWidget(painelDeclaracoes_);
    // The panel shows first; the MDI area takes over when RestauraArvore shows a declaration's
    // folders.
    vista_->setCurrentWidget(painelDeclaracoes_);
    barra_ = new BarraPastas(this);
    barra_->setMinimumWidth(250);
    auto* divisor = new QSplitter(this);
    divisor->setObjectName("divisor");
    divisor->addWidget(barra_);
    divisor->addWidget(vista_);
    divisor->setStretchFactor(0, 0);
    divisor->setStretchFactor(1, 1);
    // With stretch factors 0 and 1 only the view grows when the window widens; 280 and 1000 are
    // scaled to the splitter's real width.
    divisor->setSizes({280, 1000});
    divisor->setChildrenCollapsible(false);
    setCentralWidget(divisor);
    // The folder bar stays hidden and disabled until RestauraArvore shows and enables it.
    barra_->setVisible(false);
    barra_->setEnabled(false);

    connect(barra_, &BarraPastas::pastaPedida, this, [this](int p) { AbrePasta(p); });
    connect(barra_, &BarraPastas::noClicado, this, [this](int p, int n) { AbreFichaDoNo(p, n); });
    // Enter or a double click opens the node as a click does, then moves the focus into the form.
    connect(barra_, &BarraPastas::noAtivado, this, [this](int p, int n) {
        AbreFichaDoNo(p, n);
        if (QMdiSubWindow* j = janelaFichaAberta()) FocaFicha(j->widget());
    });
    // A selection only records the folder and node in the navigation state; it opens nothing.
    connect(barra_, &BarraPastas::noSelecionado, this, [this](int p, int n) {
        quadro_.navegacao().pastaVisivel = p;
        quadro_.navegacao().noSelecionado = n;
    });

    // The menus must exist before Editar and Fichas are inserted, each before menus_[1], so the
    // bar reads Declaração, Editar, Fichas, Ferramentas, Ajuda.
    criaMenus();
    desfazer_ = new PilhaDesfazer(programa_, this);
    // Undo reopens a form through MostraFicha, which gives null when the form cannot be shown.
    desfazer_->abreFicha = [this](const std::string& ficha) { return MostraFicha(ficha); };
    menuEditar_ = desfazer_->criaMenu(this);
    menuBar()->insertMenu(menus_[1]->menuAction(), menuEditar_);
    menuFichas_ = new MenuFichas(*this);
    menuBar()->insertMenu(menus_[1]->menuAction(), menuFichas_);
    criaBarra();
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { executa(Comando::Conteudo); });

    quadro_.Carrega();
    // With no declaration the three toolbar labels are emptied and hidden.
    MostraPaineis(nullptr);
    painelDeclaracoes_->recarrega();
    // the pointer goes back to normal shortly after the window appears
    QTimer::singleShot(200, this, [] {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    });
}

JanelaPrincipal::~JanelaPrincipal() = default;

void JanelaPrincipal::criaMenus() {
    QMenu* imprimir = nullptr;
    for (int m = 0; m < kQuantidadeMenus; ++m) {
        const auto menu = static_cast<MenuPrincipal>(m);
        // The top-level menus are created in MenuPrincipal order, so the object names below assume
        // indices 0, 1 and 2 are Declaracao, Ferramentas and Ajuda.
        menus_[static_cast<size_t>(m)] = menuBar()->addMenu(QString::fromUtf8(TituloMenu(menu).data(), static_cast<qsizetype>(TituloMenu(menu).size())));
    }
    menus_[0]->setObjectName("mnuDeclaracao");
    menus_[1]->setObjectName("mnuFerramentas");
    menus_[2]->setObjectName("mnuAjuda");
    auto texto = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
    for (const auto& item : ItensMenu()) {
        QMenu* alvo = menus_[static_cast<size_t>(item.menu)];
        // The print submenu is created on the first item that asks for it, inside that item's
        // menu, and later such items join it.
        if (item.noSubmenuImprimir) {
            if (!imprimir) {
                imprimir = alvo->addMenu(texto(kTituloSubmenuImprimir));
                imprimir->setObjectName("mnuImprimir");
            }
            alvo = imprimir;
        }
        QAction* a = alvo->addAction(texto(item.titulo));
        a->setObjectName(texto(item.nome));
        if (!item.atalho.empty()) a->setShortcut(QKeySequence(texto(item.atalho)));
        const Comando c = item.comando;
        connect(a, &QAction::triggered, this, [this, c] { executa(c); });
        // acoes_ is indexed by command: if a command appears in two items, the later action is the
        // one AplicaEstado enables.
        acoes_[static_cast<size_t>(c)] = a;
        if (item.separadorDepois) alvo->addSeparator();
    }
    // the panel heads the menu of declarations
    QMenu* declaracao = menus_[static_cast<size_t>(MenuPrincipal::Declaracao)];
    // On an empty menu value(0) gives null, and inserting before null appends, so the panel item
    // and separator still appear.
    QAction* primeira = declaracao->actions().value(0);
    acaoPainel_ = new QAction(QString::fromUtf8("Painel de Dec&larações"), this);
    acaoPainel_->setObjectName("mnuPainel");
    acaoPainel_->setShortcut(QKeySequence("Ctrl+L"));
    declaracao->insertAction(primeira, acaoPainel_);
    declaracao->insertSeparator(primeira);
    connect(acaoPainel_, &QAction::triggered, this, [this] { mostraPainel(); });
}

// Refused while a modal dialog is up; an open declaration is closed first through Fechar, and if
// it is still open afterwards the panel is not shown.
void JanelaPrincipal::mostraPainel() {
    if (QApplication::activeModalWidget()) return;
    if (programa_.DeclaracaoAberta.aberta()) executa(Comando::Fechar);
    if (programa_.DeclaracaoAberta.aberta()) return;
    vista_->setCurrentWidget(painelDeclaracoes_);
    painelDeclaracoes_->recarrega();
    painelDeclaracoes_->grade()->setFocus(Qt::ShortcutFocusReason);
}

// Runs the Abrir command with a one-shot dialog function that opens the declaration chosen in the
// panel directly, so the frame's opening path runs without the open dialog.
void JanelaPrincipal::abreDeclaracao(std::int64_t declaracao) {
    executa(Comando::Abrir, [declaracao](ContextoDialogo& c) {
        return ResultadoDialogo{AbreDeclaracao(*c.programa.banco, declaracao, c.programa.DeclaracaoAberta)};
    });
}

void JanelaPrincipal::criaBarra() {
    barraFerramentas_ = addToolBar("Barra de ferramentas");
    barraFerramentas_->setObjectName("tbrPrincipal");
    barraFerramentas_->setMovable(false);
    barraFerramentas_->setFloatable(false);
    barraFerramentas_->setIconSize(QSize(24, 24));
    barraFerramentas_->setContextMenuPolicy(Qt::PreventContextMenu);
    barraFerramentas_->toggleViewAction()->setVisible(false);
    auto texto = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };

    // Separators fill the gaps between button indices: with indices 1, 2 and 4, proximo is 3 when
    // button 4 comes, so one separator is added between 2 and 4.
    int proximo = 1;
    for (const auto& b : BotoesBarra()) {
        for (; proximo < b.indice; ++proximo) barraFerramentas_->addSeparator();
        proximo = b.indice + 1;
        auto* botao = new QToolButton(barraFerramentas_);
        botao->setObjectName(QString("tbrBotao%1").arg(b.indice));
        botao->setIcon(comDesabilitado(iconeDoBotao(style(), b.comando)));
        botao->setToolTip(texto(b.dica));
        botao->setAccessibleName(texto(b.dica));  // an icon only: its tooltip is what a person reads
        botao->setAutoRaise(true);
        const Comando c = b.comando;
        // A click on the print button prints the current form; its arrow menu offers the form or
        // the whole declaration, both through ComandoDaFicha with ImprimirFicha, the declaration
        // with true as third argument.
        if (b.indice == kIndiceBotaoImprimir) {
            auto* lista = new QMenu(botao);
            QAction* ficha = lista->addAction(texto(kImprimirFichaCorrente));
            QAction* declaracao = lista->addAction(texto(kImprimirDeclaracaoCorrente));
            ficha->setObjectName("tbrImprimirFicha");
            declaracao->setObjectName("tbrImprimirDeclaracao");
            connect(ficha, &QAction::triggered, this, [this] {
                quadro_.ComandoDaFicha(Comando::ImprimirFicha, [this] {
                    ContextoDialogo ctx = contexto();
                    return dialogo(Comando::ImprimirFicha)(ctx);
                });
            });
            connect(declaracao, &QAction::triggered, this, [this] {
                quadro_.ComandoDaFicha(
                    Comando::ImprimirFicha,
                    [this] {
                        ContextoDialogo ctx = contexto();
                        return dialogo(Comando::ImprimirDeclaracao)(ctx);
                    },
                    true);
            });
            botao->setMenu(lista);
            botao->setPopupMode(QToolButton::MenuButtonPopup);
            connect(botao, &QToolButton::clicked, ficha, &QAction::trigger);
        } else if (c == Comando::Gravar) {
            // the toolbar's write button writes the open declaration without choosing it
            connect(botao, &QToolButton::clicked, this, [this] {
                // The flag is true only during this executa call and only when a declaration is
                // open, so the context built inside carries it while a Gravar from the menu sees
                // false.
                gravarPelaBarra_ = programa_.DeclaracaoAberta.aberta();
                executa(Comando::Gravar);
                gravarPelaBarra_ = false;
            });
        } else {
            connect(botao, &QToolButton::clicked, this, [this, c] { executa(c); });
        }
        // The toolbar shows and hides a widget through the QAction addWidget returns, so that
        // action is kept per button index.
        acoesBarra_[b.indice] = barraFerramentas_->addWidget(botao);
        botoes_[b.indice] = botao;
    }
    barraFerramentas_->addSeparator();

    const char* nomes[] = {"lblCnpj", "lblSituacao", "lblRazao"};
    for (size_t i = 0; i < 3; ++i) {
        auto* l = new QLabel(barraFerramentas_);
        l->setObjectName(nomes[i]);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMargin(2);
        l->setTextFormat(Qt::PlainText);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        paineis_[i] = l;
        acoesPaineis_[i] = barraFerramentas_->addWidget(l);
    }
    // The name label is at least half as wide as 50 letters M, about 25 wide letters.
    paineis_[2]->setMinimumWidth(fontMetrics().horizontalAdvance(QString(50, 'M')) / 2);
}

QToolButton* JanelaPrincipal::botaoBarra(int indice) const {
    auto it = botoes_.find(indice);
    // Null for an index with no button.
    return it == botoes_.end() ? nullptr : it->second;
}

// Matches object names such as "lblCnpj"; null when no label has the name.
QLabel* JanelaPrincipal::painel(const char* nome) const {
    for (auto* l : paineis_)
        if (l->objectName() == nome) return l;
    return nullptr;
}

// A fresh context per call: the help callback captures this, and pelaBarra copies gravarPelaBarra_
// as it is at that moment.
ContextoDialogo JanelaPrincipal::contexto() {
    return ContextoDialogo{this, programa_, interacao_, quadro_.escolhaImpressao(),
                           [this](int topico) { mostraAjuda(topico); }, gravarPelaBarra_};
}

// A dialog registered in dialogos_ takes precedence over the default one for the command.
AbreDialogo JanelaPrincipal::dialogo(Comando c) {
    auto it = dialogos_.find(c);
    return it != dialogos_.end() ? it->second : DialogoDoComando(c);
}

void JanelaPrincipal::executa(Comando c) {
    // The context and dialog are built only when the frame calls noQuadro, not when executa
    // starts.
    auto noQuadro = [this, c] {
        ContextoDialogo ctx = contexto();
        return dialogo(c)(ctx);
    };
    try {
        switch (c) {
            case Comando::Nova: quadro_.Nova(noQuadro); break;
            case Comando::Fechar: quadro_.Fechar(); break;
            case Comando::VerificarPendencias:
            case Comando::ImprimirFicha: quadro_.ComandoDaFicha(c, noQuadro); break;
            case Comando::ConfigurarImpressao: quadro_.ComandoSimples([this] { configuraImpressao(); }); break;
            case Comando::Sair:
                quadro_.Sair();
                // close() goes through closeEvent, which can still keep the window open.
                close();
                break;
            case Comando::Conteudo: mostraAjuda(topicoAtivo()); break;
            case Comando::InstrucoesPreenchimento: mostraAjuda(kTopicoPreenchimento); break;
            case Comando::InstrucoesImportacao: mostraAjuda(kTopicoImportacao); break;
            case Comando::InstrucoesNavegacao: mostraAjuda(kTopicoNavegacao); break;
            case Comando::PaginaKVB:
                if (const std::string endereco = EnderecoPaginaKVB(); !AbrePrograma(endereco))
                    interacao_.mostra("Não foi possível abrir o endereço " + TextoVisivel(endereco) +
                                          " no navegador. Abra-o no navegador de sua preferência.",
                                      Botoes::OkInformacao, " VELT 2008");
                break;
            default:
                // Commands without a case run through ExecutaDialogo only if ComandoDeDialogo
                // accepts them; others do nothing.
                if (ComandoDeDialogo(c)) quadro_.ExecutaDialogo(c, noQuadro);
                break;
        }
    } catch (const std::exception& e) {
        // The busy state a failed command may have left on is cleared before the error message
        // appears.
        Ocupado(false);
        interacao_.mostra(TextoDaFalha(*programa_.mensagens, e, programa_.banco.get()), Botoes::OkErro, " VELT 2008");
    }
    // The undo stack follows the declaration after every command, failed ones included.
    desfazer_->acompanhaDeclaracao();
    // the operations may have changed the declarations the panel shows
    if (vista_->currentWidget() == painelDeclaracoes_ && !programa_.DeclaracaoAberta.aberta())
        painelDeclaracoes_->recarrega();
}

// Registers the given dialog only for this run, then restores the dialog registered before or
// removes the entry.
void JanelaPrincipal::executa(Comando c, AbreDialogo dialogo) {
    std::optional<AbreDialogo> proprio;
    if (auto it = dialogos_.find(c); it != dialogos_.end()) proprio = it->second;
    dialogos_[c] = std::move(dialogo);
    executa(c);
    if (proprio) dialogos_[c] = std::move(*proprio);
    else dialogos_.erase(c);
}

void JanelaPrincipal::configuraImpressao() {
    // With no printer installed an error is shown and no dialog opens.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        interacao_.mostra("Não há impressora instalada.", Botoes::OkErro, " VELT 2008");
        return;
    }
    // The dialog edits impressora_, which lives with the window, so the chosen settings remain for
    // later calls.
    QPrintDialog dialogo(impressora_.get(), this);
    dialogo.setObjectName("dlgConfigurarImpressora");
    dialogo.setWindowTitle("Configurar Impressora");
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The shortcut is a child of the dialog and goes away with it.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &dialogo);
    connect(f1, &QShortcut::activated, this, [this] { mostraAjuda(kTopicoConfigurarImpressora); });
    dialogo.exec();
}

void JanelaPrincipal::mostraAjuda(int topico) {
    // owned by the main window, or by the modal dialog on screen so that it can be used
    QWidget* dono = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    // deleteLater keeps the old window until the event loop runs, so the next test still sees it
    // with the old parent and builds a new one for the new owner.
    if (ajuda_ && ajuda_->parentWidget() != dono) ajuda_->deleteLater();
    if (!ajuda_ || ajuda_->parentWidget() != dono) {
        ajuda_ = new JanelaAjuda(dono, programa_.arquivo("VELT2008.html"));
        ajuda_->setAttribute(Qt::WA_DeleteOnClose);
    }
    ajuda_->mostraTopico(topico);
}

int JanelaPrincipal::topicoAtivo() const {
    // The topic comes from the property set on the sub-window when the form opened; without a form
    // the contents topic is used.
    if (QMdiSubWindow* j = janelaFichaAberta()) return j->property("topicoAjuda").toInt();
    return kTopicoConteudo;
}

QMdiSubWindow* JanelaPrincipal::janelaFichaAberta() const {
    // When no sub-window is active the first in the list is taken.
    if (QMdiSubWindow* ativa = area_->activeSubWindow()) return ativa;
    const auto lista = area_->subWindowList();
    return lista.isEmpty() ? nullptr : lista.front();
}

// Finds the first node of the form in a visible folder, opens that folder at the node or just the
// node if the folder is already shown, and returns the form's widget only if the window now in
// front really holds that form; otherwise null.
QWidget* JanelaPrincipal::MostraFicha(const std::string& ficha) {
    const Navegacao& nav = quadro_.navegacao();
    for (int p = 0; p < Navegacao::MaxPastas; ++p) {
        const auto& pasta = nav.pastas[static_cast<size_t>(p)];
        for (size_t n = 0; pasta.visivel && n < pasta.nos.size(); ++n) {
            if (pasta.nos[n].ficha != ficha) continue;
            if (barra_->pastaVisivel() != p) AbrePasta(p, static_cast<int>(n));
            else AbreFichaDoNo(p, static_cast<int>(n));
            QMdiSubWindow* j = janelaFichaAberta();
            return j && j->property("ficha").toString().toStdString() == ficha ? j->widget() : nullptr;
        }
    }
    return nullptr;
}

bool JanelaPrincipal::FichaAberta() const { return !area_->subWindowList().isEmpty(); }

// Deleting at once takes the windows out of subWindowList before a caller adds a new one; the
// count of windows there before is returned.
int JanelaPrincipal::fechaFichas() {
    const auto lista = area_->subWindowList();
    for (QMdiSubWindow* j : lista) {
        j->close();
        delete j;
    }
    return static_cast<int>(lista.size());
}

// Ignored during a modal dialog or for a folder out of range or hidden. Only a change of folder
// closes the forms and clears fichaAtual, so the node opens anew; with one window open afterwards
// it gets the focus either way.
void JanelaPrincipal::AbrePasta(int pasta, int no) {
    if (QApplication::activeModalWidget()) return;
    const Navegacao& nav = quadro_.navegacao();
    if (pasta < 0 || pasta >= Navegacao::MaxPastas || !nav.pastas[static_cast<size_t>(pasta)].visivel) return;
    if (barra_->pastaVisivel() != pasta) {
        fechaFichas();
        quadro_.navegacao().fichaAtual.clear();
        barra_->mostraPasta(pasta, no);
        quadro_.navegacao().pastaVisivel = pasta;
        barra_->arvore(pasta)->setFocus();
        AbreFichaDoNo(pasta, no);
    }
    const auto lista = area_->subWindowList();
    if (lista.size() == 1) FocaFicha(lista.front()->widget());
}

void JanelaPrincipal::AbreFichaDoNo(int pasta, int no) {
    if (QApplication::activeModalWidget()) return;
    Navegacao& nav = quadro_.navegacao();
    if (pasta < 0 || pasta >= Navegacao::MaxPastas) return;
    const auto& nos = nav.pastas[static_cast<size_t>(pasta)].nos;
    if (no < 0 || no >= static_cast<int>(nos.size())) return;
    const NoFicha n = nos[static_cast<size_t>(no)];
    try {
        // The same form already open is not rebuilt: the first window whose name starts with "FRM"
        // in any case is activated.
        if (n.ficha == nav.fichaAtual && FichaAberta()) {
            for (QMdiSubWindow* j : area_->subWindowList())
                if (j->objectName().toUpper().startsWith("FRM")) {
                    area_->setActiveSubWindow(j);
                    break;
                }
            return;
        }
        if (area_->subWindowList().size() > 1)
            interacao_.mostra("Problemas, mais de duas telas abertas", Botoes::OkErro, " VELT 2008");
        fechaFichas();
        const JanelaFicha* janela = JanelaDaFicha(n.ficha);
        // The throw comes before the navigation state is written, so a form without a window
        // leaves the state as it was and the error is shown below.
        if (!janela) throw std::runtime_error("Ficha " + n.ficha + " sem janela.");
        nav.pastaVisivel = pasta;
        nav.noSelecionado = no;
        nav.ultimoNo = n.legenda;
        nav.fichaAtual = n.ficha;
        barra_->selecionaNo(pasta, no);

        std::string titulo = n.legenda;
        // The caption is the title unless aListaFichas holds a non-empty title for the form; the
        // last such entry wins.
        for (const auto& e : nav.aListaFichas)
            if (e.ficha == n.ficha && !e.titulo.empty()) titulo = e.titulo;
        ContextoDialogo ctx = contexto();
        QWidget* conteudo = CriaJanelaFicha(*janela, titulo, ctx);
        QMdiSubWindow* sub = area_->addSubWindow(conteudo);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setObjectName(QString::fromUtf8(janela->janela));
        sub->setWindowTitle(QString::fromStdString(titulo));
        // MostraFicha reads "ficha" and topicoAtivo reads "topicoAjuda"; the object name from
        // janela->janela is what the "FRM" test above looks at.
        sub->setProperty("ficha", QString::fromStdString(n.ficha));
        sub->setProperty("topicoAjuda", janela->topicoAjuda);
        sub->setWindowIcon(IconePrograma());
        sub->showMaximized();
        area_->setActiveSubWindow(sub);
    } catch (const std::exception& e) {
        Ocupado(false);
        interacao_.mostra(TextoDaFalha(*programa_.mensagens, e, programa_.banco.get()), Botoes::OkErro, " VELT 2008");
    }
}

void JanelaPrincipal::ConfirmaEdicao() {
    QMdiSubWindow* ativa = area_->activeSubWindow();
    QWidget* foco = QApplication::focusWidget();
    if (!ativa) return;
    // A Return press and release make the focused editor inside the form commit its value; buttons
    // and check boxes are left out because Return would act on them, and processEvents lets the
    // reactions run before the grid saves.
    if (foco && ativa->isAncestorOf(foco) && !qobject_cast<QAbstractButton*>(foco)) {  // not buttons and check boxes
        QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(foco, &aperta);
        QApplication::sendEvent(foco, &solta);
        QApplication::processEvents();
    }
    // grid forms save their values before a command reads the database
    if (QWidget* w = ativa->widget(); w && w->metaObject()->indexOfMethod("GravaFichaCorrente()") >= 0)
        QMetaObject::invokeMethod(w, "GravaFichaCorrente");
}

void JanelaPrincipal::FechaFichasEArvore() {
    fechaFichas();
    vista_->setCurrentWidget(painelDeclaracoes_);
    barra_->setVisible(false);
    barra_->setEnabled(false);
}

// Builds the folder bar from the navigation state and shows the form area.
void JanelaPrincipal::RestauraArvore(Navegacao& nav, bool reinicia) {
    barra_->monta(nav);
    vista_->setCurrentWidget(area_);
    barra_->setVisible(true);
    barra_->setEnabled(true);
    const int pasta = nav.pastaVisivel;
    // Starts from folder 0 on a restart, with no remembered node, with the initial node, or when
    // the remembered folder is out of range or hidden.
    if (reinicia || nav.ultimoNo.empty() || nav.ultimoNo == kNoInicial || pasta < 0 ||
        pasta >= Navegacao::MaxPastas || !nav.pastas[static_cast<size_t>(pasta)].visivel) {
        barra_->botao(0)->setFocus();
        AbrePasta(0);
        return;
    }
    // the remembered node, found by its caption in the remembered folder
    const QString lembrado = QString::fromStdString(nav.ultimoNo).toUpper();
    const auto& nos = nav.pastas[static_cast<size_t>(pasta)].nos;
    int no = 0;
    for (size_t i = 0; i < nos.size(); ++i)
        if (QString::fromStdString(nos[i].legenda).toUpper() == lembrado) no = static_cast<int>(i);
    barra_->botao(pasta)->setFocus();
    AbrePasta(pasta, no);
}

void JanelaPrincipal::MostraPaineis(const PaineisDeclaracao* p) {
    // A null pointer gives empty texts and hidden labels; each label is hidden both through its
    // toolbar action and itself.
    const std::array<std::pair<std::string, std::string>, 3> textos =
        p ? std::array<std::pair<std::string, std::string>, 3>{{{p->cnpj, p->dicaCnpj},
                                                                  {p->situacao, p->dicaSituacao},
                                                                  {p->razao, p->dicaRazao}}}
          : std::array<std::pair<std::string, std::string>, 3>{};
    for (size_t i = 0; i < 3; ++i) {
        paineis_[i]->setText(QString::fromStdString(textos[i].first));
        paineis_[i]->setToolTip(QString::fromStdString(textos[i].second));
        paineis_[i]->setAccessibleName(QString::fromStdString(textos[i].first));
        paineis_[i]->setAccessibleDescription(QString::fromStdString(textos[i].second));
        acoesPaineis_[i]->setVisible(p != nullptr);
        paineis_[i]->setVisible(p != nullptr);  // at once, not at the toolbar's next layout
    }
}

void JanelaPrincipal::AplicaEstado(const EstadoComandos& e) {
    for (const auto& item : ItensMenu()) acoes_[static_cast<size_t>(item.comando)]->setEnabled(e.item(item.comando));
    for (int m = 0; m < kQuantidadeMenus; ++m) {
        QMenu* menu = menus_[static_cast<size_t>(m)];
        menu->menuAction()->setEnabled(e.menu(static_cast<MenuPrincipal>(m)));
    }
    for (auto& [indice, botao] : botoes_) botao->setEnabled(e.botao(indice));
    // isVisibleTo(this) keeps a hidden folder bar disabled even when navigation is allowed.
    barra_->setEnabled(e.navegacao && barra_->isVisibleTo(this));
    // "Editar" goes with the other menus: off while a command's dialog runs
    if (menuEditar_) menuEditar_->menuAction()->setEnabled(e.menu(MenuPrincipal::Declaracao));
    if (menuFichas_) menuFichas_->menuAction()->setEnabled(e.menu(MenuPrincipal::Declaracao));
    // the panel waits while a command's dialog runs
    acaoPainel_->setEnabled(e.menu(MenuPrincipal::Declaracao));
    painelDeclaracoes_->setEnabled(e.menu(MenuPrincipal::Declaracao));
}

void JanelaPrincipal::AtualizaFichaCorrente() {
    QMdiSubWindow* j = janelaFichaAberta();
    if (!j) return;
    // A form that offers AtualizaFicha() is asked to refresh before it is activated and focused.
    if (QWidget* w = j->widget(); w && w->metaObject()->indexOfMethod("AtualizaFicha()") >= 0)
        QMetaObject::invokeMethod(w, "AtualizaFicha");
    area_->setActiveSubWindow(j);
    j->setFocus();
}

void JanelaPrincipal::Ocupado(bool sim) { interacao_.ocupado(sim); }

void JanelaPrincipal::closeEvent(QCloseEvent* evento) {
    std::string estadoEdicao;
    if (QMdiSubWindow* j = janelaFichaAberta()) {
        // The editing state is read from the form's widget, else from its sub-window, and stays
        // empty with no form open.
        QVariant v = j->widget() ? j->widget()->property("estadoEdicao") : QVariant();
        if (!v.isValid()) v = j->property("estadoEdicao");
        estadoEdicao = v.toString().toStdString();
    }
    // The frame decides whether the program may close; a refusal ignores the event and the window
    // stays open.
    if (!quadro_.FechaPrincipal(estadoEdicao)) {
        evento->ignore();
        return;
    }
    // The help window may belong to another owner than this window, so it is closed here before
    // the main window goes.
    if (ajuda_) ajuda_->close();
    evento->accept();
}

}  // namespace velt::ui
