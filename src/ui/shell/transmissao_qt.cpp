/*
 * Wires the transmission of written declarations into the Qt windows. CriaTransmissao builds a
 * function that handles one file per call. It wraps the loader in CarregadorComJanela, so the
 * calling window stays disabled during the library call, and puts the window's native id in the
 * request. It also gives TransmiteDeclaracao a callback that shows JanelaTransvia.
 * TransmitirViaInternet first checks for the transmission program's settings file: without it only
 * JanelaTransvia is shown, otherwise the drive window opens in transmission mode and calls that
 * function with the active modal window.
 */
#include "shell/transmissao_qt.hpp"

#include "decfile/declaracoes_gravadas.hpp"
#include "decfile/comando_recibo.hpp"
#include "shell/janela_transvia.hpp"
#include "shell/transmissao.hpp"
#include "store/programa.hpp"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace velt::ui {

namespace {

// The calling window is disabled while the library works, as the library's
// own windows would be modal on it.
class CarregadorComJanela : public CarregadorTransvia {
public:
    CarregadorComJanela(CarregadorTransvia& real, QWidget* janela) : real_(real), janela_(janela) {}
    std::optional<RespostaTransvia> envia(const std::filesystem::path& biblioteca, std::int32_t janela,
                                          const std::filesystem::path& arquivo, std::int32_t certificado) override {
        if (janela_) janela_->setEnabled(false);
        // Reabilita re-enables the window in its destructor, so the window comes back on every way
        // out of envia, including an exception from the real loader; through the QPointer it skips
        // a window already destroyed.
        struct Reabilita {
            QPointer<QWidget> w;
            ~Reabilita() {
                if (w) w->setEnabled(true);
            }
        } reabilita{janela_};
        return real_.envia(biblioteca, janela, arquivo, certificado);
    }

private:
    CarregadorTransvia& real_;
    QPointer<QWidget> janela_;
};

// The native id, truncated to 32 bits as the library's interface takes it; 0 without one.
std::int32_t idJanela(QWidget* janela) {
    if (!janela) return 0;
    // The id is taken from the top-level window, so a child control passed in still yields its
    // window's id; the cast through uint32 keeps the low 32 bits.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(janela->window()->internalWinId()));
}

void mostraTransvia(const Programa& p, QWidget* pai, const std::function<void(int)>& ajuda) {
    JanelaTransvia j(p, pai);
    // An empty ajuda leaves the window's own abreAjuda as it is.
    if (ajuda) j.abreAjuda = ajuda;
    j.exec();
}

}  // namespace

TransmiteNaJanela CriaTransmissao(const Programa& p, Interacao& ui, std::function<void(int)> ajuda,
                                  std::shared_ptr<CarregadorTransvia> carregador) {
    if (!carregador) carregador = std::make_shared<CarregadorDlopen>();
    // p and ui are captured by reference, so the returned function must not outlive the Programa
    // and Interacao given; ajuda and the shared loader are copied, which keeps the loader alive
    // across calls.
    return [&p, &ui, ajuda, carregador](const std::filesystem::path& arquivo, QWidget* janela,
                                        const std::string& identificacao, bool certificado) {
        CarregadorComJanela comJanela(*carregador, janela);
        const PedidoTransmissao pedido{arquivo, idJanela(janela), identificacao, certificado};
        return TransmiteDeclaracao(
            pedido, ui, [&](EstadoTransvia) { mostraTransvia(p, janela, ajuda); }, comJanela);
    };
}

ResultadoDialogo TransmitirViaInternet(ContextoDialogo& c) {
    std::error_code ec;
    // With the error_code overload a failed check counts as absent, so the user gets
    // JanelaTransvia rather than an exception.
    if (!std::filesystem::exists(CaminhoConfiguracaoTransvia(), ec)) {
        mostraTransvia(c.programa, c.pai, c.ajuda);
        return {};
    }
    const TransmiteNaJanela transmite = CriaTransmissao(c.programa, c.interacao, c.ajuda);
    // The calling window is the modal one on top: the list of written declarations
    // or the drive window itself.
    return AbreUnidadeRecibo(c, ModoListaGravadas::Transmissao,
                             [transmite](const std::filesystem::path& arquivo, const std::string& identificacao,
                                         bool certificado) {
                                 // The modal widget is looked up at each transmission, not when
                                 // the command starts, so the window disabled is whichever modal
                                 // one is on top at that moment.
                                 return transmite(arquivo, QApplication::activeModalWidget(), identificacao,
                                                  certificado);
                             });
}

}  // namespace velt::ui
