/*
 * Keeps the finished print jobs and a pen position: x in columns, y in vertical units. Each call
 * moves the pen and writes onto the last page of the last document. A document is opened by
 * IniciaDocumento, or by atual() on the first write, and FimDocumento drops it if it holds
 * nothing. QuebraTexto breaks text at spaces, and ImprimeTextoQuebrado prints those lines at a
 * fixed column.
 */
#include "print/impressora.hpp"

#include "base/cp1252.hpp"
#include "base/interacao.hpp"

#include <algorithm>

namespace velt {

namespace {

// Trims ASCII spaces only; other blanks are kept.
std::u32string_view aparaU(std::u32string_view t) {
    while (!t.empty() && t.front() == U' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == U' ') t.remove_suffix(1);
    return t;
}

}  // namespace

Impressora::Impressora(Interacao* ui, double largura, double altura) : ui_(ui), largura_(largura), altura_(altura) {}

void Impressora::IniciaDocumento(const std::string& titulo) {
    // Opening a job while one is open closes that job first, so an empty earlier job is discarded.
    if (aberto_) FimDocumento();
    DocumentoImpresso d;
    d.titulo = titulo;
    d.largura = largura_;
    d.altura = altura_;
    // Every document starts with one page, so pagina() always has a back() to write to.
    d.paginas.emplace_back();
    documentos_.push_back(std::move(d));
    aberto_ = true;
    x = margem;
    y = 0;
}

void Impressora::FimDocumento() {
    if (!aberto_) return;
    aberto_ = false;
    auto& d = documentos_.back();
    bool vazio = true;
    // Pages added by NovaPagina that stay blank do not keep the document.
    for (const auto& p : d.paginas) vazio = vazio && p.textos.empty() && p.reguas.empty() && p.segmentos.empty();
    if (vazio) documentos_.pop_back();
}

DocumentoImpresso& Impressora::atual() {
    // Printing without an open job opens an untitled one.
    if (!aberto_) IniciaDocumento({});
    return documentos_.back();
}

PaginaImpressa& Impressora::pagina() { return atual().paginas.back(); }

void Impressora::Texto(std::string_view texto) {
    const std::string t(texto);
    // Empty text records nothing. The pen still advances by the text's width: 10 characters at 9
    // points move x by 9 columns.
    if (!t.empty()) pagina().textos.push_back({x, y, t, fonte_, false});
    x += LarguraTexto(t, fonte_.tamanho);
}

void Impressora::Linha(std::string_view texto) {
    Texto(texto);
    y += AlturaLinha(fonte_.tamanho);
    x = margem;
}

// Worked example on a 93-column page: a 9-point text of 20 characters is 18 columns wide, so it
// starts at column 74. The line ends first only if x is past 74; the 1e-9 keeps x equal to 74 on
// the line.
void Impressora::ImprimeADireita(std::string_view texto) {
    // a right-aligned text that would run over the line's text goes on the next line
    if (x > largura_ - LarguraTexto(std::string(texto), fonte_.tamanho) - 1 + 1e-9) Linha();
    TextoADireita(texto, 1);
    y += AlturaLinha(fonte_.tamanho);
    x = margem;
}

void Impressora::TextoADireita(std::string_view texto, double recuo) {
    const std::string t(texto);
    x = largura_ - LarguraTexto(t, fonte_.tamanho) - recuo;
    if (!t.empty()) pagina().textos.push_back({x, y, t, fonte_, true});
    x += LarguraTexto(t, fonte_.tamanho);
}

void Impressora::Regua(double de, double recuo) { pagina().reguas.push_back({de, largura_ - recuo, y}); }

void Impressora::Segmento(const SegmentoImpresso& s) { pagina().segmentos.push_back(s); }

void Impressora::NovaPagina() {
    atual().paginas.emplace_back();
    x = margem;
    y = 0;
}

// Counts the open job's pages only, and gives 0 when no job is open.
int Impressora::paginaAtual() const { return aberto_ ? static_cast<int>(documentos_.back().paginas.size()) : 0; }

bool Impressora::Cancelado() {
    // A cancel sticks: the ui is polled until it reports one, and a null ui never cancels.
    if (!cancelado_ && ui_ && ui_->cancelado()) cancelado_ = true;
    return cancelado_;
}

void Impressora::ProcessaEventos() {
    if (ui_) ui_->processaEventos();
}

std::vector<std::string> QuebraTexto(std::string_view texto, int largura) {
    std::vector<std::string> linhas;
    // Works on code points, so widths count characters and not UTF-8 bytes.
    const std::u32string todo = decodificaUtf8(texto);
    std::u32string_view t(todo);
    const auto n = static_cast<size_t>(std::max(largura, 1));
    for (;;) {
        if (aparaU(t).size() <= n) {
            linhas.push_back(codificaUtf8(aparaU(t)));
            return linhas;
        }
        while (!t.empty() && t.front() == U' ') t.remove_prefix(1);
        std::u32string_view direita = t;
        while (!direita.empty() && direita.back() == U' ') direita.remove_suffix(1);
        size_t branco = std::u32string_view::npos;
        // Scans down from min(n, size-1) for the last space. With n 11, 'aaaa bbbbbb cc' breaks at
        // index 11, giving 'aaaa bbbbbb' and 'cc'.
        for (size_t i = std::min(n, direita.size() - 1) + 1; i-- > 0;)
            if (direita[i] == U' ') {
                branco = i;
                break;
            }
        // With no space to break at, the warning line ends the list and the rest of the text is
        // not returned.
        if (branco == std::u32string_view::npos) {
            linhas.push_back(kPalavraExcede);
            return linhas;
        }
        linhas.push_back(codificaUtf8(direita.substr(0, branco)));
        t = aparaU(direita.substr(branco + 1));
    }
}

// Each line restarts at coluna, because Linha returns x to margem. Only the warning line is bold.
int Impressora::ImprimeTextoQuebrado(int largura, std::string_view texto, double coluna) {
    const auto linhas = QuebraTexto(texto, largura);
    for (const auto& l : linhas) {
        x = coluna;
        const bool aviso = l == kPalavraExcede;
        if (aviso) Negrito(true);
        Linha(l);
        if (aviso) Negrito(false);
    }
    return static_cast<int>(linhas.size());
}

}  // namespace velt
