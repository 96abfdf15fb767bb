// The error report of the last import.
#include "print/relatorios.hpp"

#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/cp1252.hpp"
#include "base/formato_br.hpp"
#include "base/interacao.hpp"
#include "base/texto.hpp"

#include <algorithm>

namespace velt {

namespace {

// Left margin of the heading; its rules also start here.
constexpr double kX = 7;
constexpr double kTab9 = 8;
// Column where every line of a message starts; ImprimeMensagemImportacao also uses it to tell
// whether text on the current line has already passed it.
constexpr double kTab17 = 16;
// A new page starts once y passes this many lines of size 10. The check runs before each row, so a
// row with a long message can run past it.
constexpr int kLinhasPagina = 54;

// Strips only U+0020 at both ends; tabs stay, and an all-blank text gives an empty one.
std::u32string aparaU(std::u32string_view t) {
    while (!t.empty() && t.front() == U' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == U' ') t.remove_suffix(1);
    return std::u32string(t);
}


// Counts the rows whose In_Mensagem is "2" by fetching them and taking the row count.
int contaErros(Banco& b) {
    return static_cast<int>(
        b.consulta("select In_Mensagem from ERRO_PENDENCIA  where In_Mensagem = ?", std::string("2")).tamanho());
}

}  // namespace

// Splits the trimmed text at blanks. The first window is characters 1 to 70, each later window
// ends one past the length of the line just taken, and a window with no blank is cut at 70
// characters. E.g. 59 letters, a blank, then 40 letters give the 59 letters, the 40 letters and an
// empty line.
std::vector<std::string> LinhasMensagemImportacao(const std::string& texto) {
    const std::u32string t = aparaU(decodificaUtf8(texto));
    std::vector<std::string> linhas;
    // 1-based character access; out of range yields a blank, which ends the backward scan at once.
    auto em = [&](long pos) { return pos >= 1 && pos <= static_cast<long>(t.size()) ? t[static_cast<size_t>(pos - 1)] : U' '; };
    auto trecho = [&](long inicio, long n) {
        if (inicio > static_cast<long>(t.size()) || n <= 0) return std::u32string();
        return t.substr(static_cast<size_t>(inicio - 1), static_cast<size_t>(n));
    };
    const long tamanho = static_cast<long>(t.size());
    // L is reduced by trimmed line lengths only, so it never falls below what is left from s; once
    // it is at most 70, the remainder fits one line.
    long L = tamanho;
    long p = 70, s = 1;
    for (;;) {
        while (p >= s && em(p) != U' ') --p;
        std::u32string peca;
        if (p < s) {
            // a run of more than 70 characters without a blank is cut at 70
            peca = trecho(s, 70);
            s += 70;
            p = s + 70;
        } else {
            // The first line keeps its blank at p and later lines stop before it; the trim below
            // makes both the same.
            peca = s == 1 ? trecho(1, p) : trecho(s, p - s);
            s = p + 1;
        }
        peca = aparaU(peca);
        // The next window runs from s up to one past the length of the line just taken.
        p = s + static_cast<long>(peca.size()) + 1;
        linhas.push_back(codificaUtf8(peca));
        // The rest from s is appended even when empty, so a text of up to 70 characters gives two
        // lines, the second empty.
        if (L <= 70 || s > tamanho) {
            linhas.push_back(codificaUtf8(aparaU(trecho(s, tamanho))));
            return linhas;
        }
        L -= static_cast<long>(peca.size());
    }
}

// When the cursor is already past tab 17, e.g. after a long class prefix, the current line is
// ended first; otherwise the first line follows the prefix on the same line.
void ImprimeMensagemImportacao(Impressora& imp, const std::string& texto) {
    imp.ProcessaEventos();
    if (imp.Cancelado()) return;
    for (const auto& l : LinhasMensagemImportacao(texto)) {
        imp.x = std::max(imp.x, kTab17);
        if (imp.x > kTab17) imp.Linha();
        imp.x = kTab17;
        imp.Linha(l);
    }
}

// Prints the title block, the declarant data and the report title with its page number; only page
// 1 also gets the legend and the error count.
void CabecVerifPend(Impressora& imp, Programa& p, const PerfilDeclaracao& d, int pagina) {
    imp.margem = kX;
    imp.Tamanho(11);
    imp.Negrito(true);
    imp.Linha();
    imp.Linha();
    imp.x = kX;
    imp.Texto("MINISTÉRIO DA FAZENDA");
    imp.TextoADireita("KVB - AUTORIDADE TRIBUTÁRIA", 3);
    imp.Linha();
    imp.Regua(kX, 3);
    imp.Desce(0.25);
    const std::string cabecalho = "PESSOA JURÍDICA - DECLARAÇÕES SIMPLIFICADAS - VELT 2008";
    imp.x = (imp.largura() - LarguraTexto(cabecalho, 11) + 5) / 2;
    imp.Linha(cabecalho);
    imp.Desce(0.25);
    imp.Negrito(false);
    imp.Regua(kX, 3);
    imp.Desce(0.5);
    imp.Linha("CNPJ: " + FormataTexto(d.Nu_CNPJ.str(), "@@.@@@.@@@/@@@@-@@"));
    imp.Desce(0.5);
    const auto nome = decodificaUtf8(d.No_Nome_Empresarial.aparado());
    // Cut to 54 characters on the decoded text, so a multi-byte character is never split.
    imp.Linha("Nome Empresarial: " + codificaUtf8(std::u32string_view(nome).substr(0, 54)));
    imp.Desce(0.25);
    // Situation "0" prints the calendar year; any other value prints the exercise year.
    imp.Linha("Ano-calendário:  " + (d.In_SituacaoDeclaracao == "0" ? p.AnoCalendario : p.AnoExercicio));
    imp.Desce(0.25);
    imp.Linha(std::string("Tipo: ") + (d.In_Retificadora == "0" ? "Original" : "Retificadora"));
    imp.Desce(0.25);
    imp.Regua(kX, 3);
    imp.Linha();
    imp.Negrito(true);
    const std::string titulo = "RELAÇÃO DE ERROS DA IMPORTAÇÃO DO VELT 2008";
    imp.x = (imp.largura() - LarguraTexto(titulo, 11)) / 2 - 3;
    imp.Texto(titulo);
    imp.TextoADireita("Página " + std::to_string(pagina), 3);
    imp.Linha();
    imp.Regua(kX, 3);
    imp.Desce(0.5);
    if (pagina == 1) {
        imp.Tamanho(10);
        imp.Negrito(false);
        imp.Texto("ERRO = ");
        imp.Negrito(true);
        imp.Texto("IMPEDE ");
        imp.Negrito(false);
        imp.Linha("a importação da declaração.");
        imp.Desce(0.5);
        imp.x = 45;
        imp.Negrito(true);
        imp.Linha("ERROS = " + std::to_string(contaErros(*p.banco)));
        imp.Desce(0.5);
        imp.Tamanho(11);
        imp.Regua(kX, 3);
    }
    imp.ProcessaEventos();
}

// The heading is printed before the query, so with no rows the document holds only the heading,
// the message is shown and false is returned. Cancelling stops at the next row, still closes the
// document and returns false.
bool ImprimeErrosImportacao(Impressora& imp, Programa& p, const PerfilDeclaracao& perfil) {
    int pagina = 1;
    imp.IniciaDocumento("Relação de Pendências da Importação");
    CabecVerifPend(imp, p, perfil, pagina);
    const Registros r = p.banco->consulta("SELECT * FROM ERRO_PENDENCIA ORDER by (Nu_Ficha)");
    if (r.vazio()) {
        imp.FimDocumento();
        p.mensagens->ExibeMensagem(msg::SemErrosImportacaoAImprimir, Botoes::OkInformacao);
        return false;
    }
    for (size_t i = 0; i < r.tamanho(); ++i) {
        if (imp.Cancelado()) break;
        if (imp.y > kLinhasPagina * AlturaLinha(10)) {
            ++pagina;
            imp.NovaPagina();
            CabecVerifPend(imp, p, perfil, pagina);
        }
        imp.Tamanho(10);
        imp.Negrito(false);
        imp.Linha();
        imp.Negrito(true);
        imp.x = kTab9;
        imp.Linha("Registro " + r.texto(i, "CO_SEQUENCIA") + " - " + r.texto(i, "No_Ficha"));
        const std::string campo = std::string(Apara(r.texto(i, "No_Campo")));
        if (!campo.empty()) {
            imp.x = kTab9;
            std::string nomeCampo;
            // CR becomes '-' and LF a blank, so a CRLF break reads as "- ".
            for (char c : campo) nomeCampo += c == '\r' ? '-' : c == '\n' ? ' ' : c;
            imp.Linha(nomeCampo);
        }
        const std::string classe = apara(r.texto(i, "In_Mensagem"));
        imp.x = kTab9;
        // Classes "2" and "3" print as errors; any other value prints as a warning.
        imp.Texto(classe == "2" || classe == "3" ? "Erro - " : "Aviso - ");
        imp.Negrito(false);
        std::string mensagem;
        // CR becomes a blank and LF is dropped, so a CRLF break becomes one blank before the
        // message is wrapped.
        for (char c : std::string(Apara(r.texto(i, "No_Mensagem"))))
            if (c == '\r') mensagem += ' ';
            else if (c != '\n') mensagem += c;
        ImprimeMensagemImportacao(imp, mensagem);
    }
    imp.FimDocumento();
    return !imp.Cancelado();
}

}  // namespace velt
