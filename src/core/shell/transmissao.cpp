/*
 * Transmits a written declaration file. ConfereTransvia first checks the settings and the version,
 * then the loader opens the transmission library and calls EnviarDeclaracaoEx2, and the result
 * decides which messages the user sees. The library's message area comes back in Windows-1252 and
 * TextoAreaMensagem turns it into UTF-8 text. Loading through CarregadorDlopen also changes the
 * process's current folder.
 */
#include "shell/transmissao.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

#include "base/cp1252.hpp"
#include "base/interacao.hpp"
#include "base/texto.hpp"
#include "decfile/declaracoes_gravadas.hpp"

namespace velt {

namespace fs = std::filesystem;

namespace {

using EnviarDeclaracaoEx2 = std::int32_t (*)(std::int32_t, const char*, std::int32_t, char*, char*);

constexpr int kModalSistema = 4096;
constexpr const char* kTextoRetificadora = "Grave uma declaração retificadora e faça a transmissão";
constexpr const char* kTextoNaoTransmitida =
    "ERRO! A DECLARAÇÃO NÃO FOI TRANSMITIDA. Já foi entregue declaração original para este CNPJ.";

// Closes the library when the call is over, whatever happened in between.
struct Biblioteca {
    // Handle returned by dlopen, null when loading failed; the destructor closes it only when it
    // is set.
    void* h;
    ~Biblioteca() {
        if (h) dlclose(h);
    }
};

}  // namespace

// Stops at the first NUL or at tamanho, whichever comes first, so an area filled to the end
// without a NUL still yields its text. Then CRs are dropped and trailing blanks and line breaks
// are trimmed: "Ok\r\n  " gives "Ok".
std::string TextoAreaMensagem(const char* area, std::size_t tamanho) {
    std::size_t n = 0;
    while (n < tamanho && area[n] != '\0') ++n;
    std::string texto;
    // Line breaks as this platform writes them.
    for (char c : cp1252ParaUtf8(std::string_view(area, n)))
        if (c != '\r') texto += c;
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\r' || texto.back() == '\n')) texto.pop_back();
    return texto;
}

std::optional<RespostaTransvia> CarregadorDlopen::envia(const fs::path& biblioteca, std::int32_t janela,
                                                         const fs::path& arquivo, std::int32_t certificado) {
    // Both paths are made absolute before the current folder changes.
    std::error_code ec, ecBiblioteca;
    // fs::absolute can fail; the error is kept in ec, and the given path is then used as it is,
    // both for loading and for the file name passed to the library.
    const fs::path caminho = fs::absolute(arquivo, ec);
    const fs::path completa = fs::absolute(biblioteca, ecBiblioteca);
    // The current folder is the program's folder from here on; a failure does not stop the call.
    if (chdir(biblioteca.parent_path().c_str()) != 0) {
        // the call goes on from the folder the process had
    }
    // RTLD_NOW resolves every symbol at load time, so a library with unresolved dependencies fails
    // here and yields nullopt instead of failing during the call.
    Biblioteca b{dlopen((ecBiblioteca ? biblioteca : completa).c_str(), RTLD_NOW | RTLD_LOCAL)};
    if (!b.h) return std::nullopt;
    auto* f = reinterpret_cast<EnviarDeclaracaoEx2>(dlsym(b.h, "EnviarDeclaracaoEx2"));
    if (!f) return std::nullopt;
    // Both areas are handed over full of blanks and the library writes into them in place; area2
    // is not read afterwards.
    std::string mensagem(kTamanhoMensagemTransvia, ' ');
    std::string area2(kTamanhoAreaTransvia, ' ');
    const std::string texto = (ec ? arquivo : caminho).string();
    RespostaTransvia r;
    r.resultado = f(janela, texto.c_str(), certificado, mensagem.data(), area2.data());
    r.mensagem = TextoAreaMensagem(mensagem.data(), mensagem.size());
    return r;
}

// Only the first line is read, and a line shorter than 100 bytes counts as no header. The CNPJ is
// 14 characters at offset 21 and the name 60 characters at offset 39, trimmed; the offsets are
// applied to the converted UTF-8 text.
std::string IdentificacaoDoArquivo(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::string linha;
    if (!std::getline(in, linha) || linha.size() < 100) return {};
    if (linha.back() == '\r') linha.pop_back();
    const std::string h = cp1252ParaUtf8(linha);
    DeclaracaoGravada d;
    d.cnpj = h.substr(21, 14);
    d.nome = std::string(Apara(h.substr(39, 60)));
    return IdentificacaoTransmissao(d);
}

// Tests the leading digits of the decimal text, so 49 and 4901 match, while 149 and -49 do not.
bool ResultadoOriginalJaEntregue(std::int32_t resultado) { return std::to_string(resultado).rfind("49", 0) == 0; }

bool TransmiteDeclaracao(const PedidoTransmissao& pedido, Interacao& ui, const MostraTransvia& mostraTransvia,
                         CarregadorTransvia& carregador, const fs::path& arquivoIni) {
    ConfiguracaoTransvia config;
    // Nothing is loaded when the settings are missing or the version is not accepted; without a
    // callback the user sees nothing at all.
    const EstadoTransvia estado = ConfereTransvia(arquivoIni, &config);
    if (estado != EstadoTransvia::Pronto) {
        if (mostraTransvia) mostraTransvia(estado);
        return false;
    }
    // ClassificaSistema() yields 0 here, so no library-loading folder is set:
    // dlopen takes the library's full path, which is what that folder achieved.

    const std::optional<RespostaTransvia> r = carregador.envia(ArquivoBibliotecaTransvia(config), pedido.janela,
                                                               pedido.arquivo, pedido.certificado ? 1 : 0);
    // Every message starts with the identification and a blank line; an empty identificacao leaves
    // just the two line breaks.
    const std::string inicio = pedido.identificacao + "\n\n";
    // A loader failure shows only the identification, with no text from the library.
    if (!r) {
        ui.mostra(inicio, kModalSistema, kTituloTransmissao);
        return false;
    }
    // Any nonzero result shows the library's message too but gives false.
    if (!ResultadoOriginalJaEntregue(r->resultado)) {
        ui.mostra(inicio + r->mensagem, kModalSistema, kTituloTransmissao);
        return r->resultado == 0;
    }
    // The answer only picks the follow-up text; either way the transmission counts as not done.
    const int resposta = ui.mostra(inicio + r->mensagem, Botoes::SimNaoPergunta + kModalSistema, kTituloTransmissao);
    ui.mostra(inicio + (resposta == Resposta::Sim ? kTextoRetificadora : kTextoNaoTransmitida), kModalSistema,
              kTituloTransmissao);
    return false;
}

}  // namespace velt
