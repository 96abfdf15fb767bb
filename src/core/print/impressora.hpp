#pragma once
// The pen that writes a DocumentoImpresso the way the printing routines think
// of a printer: a current position in columns and units, a current font, texts
// printed with or without ending the line, rules and new pages.
#include "print/pagina.hpp"

#include <string>
#include <string_view>

namespace velt {

class Interacao;

// A4 with quarter-inch margins.
inline constexpr double kLarguraPadrao = 93;
inline constexpr double kAlturaPadrao = 67;
inline constexpr double kMargemEsquerda = 3;
inline constexpr const char* kPalavraExcede = "PALAVRA EXCEDE O TAMANHO DA LINHA DE IMPRESSÃO";

class Impressora {
public:
    explicit Impressora(Interacao* ui = nullptr, double largura = kLarguraPadrao, double altura = kAlturaPadrao);

    // Starts a new job (the previous one is kept in the finished documents).
    void IniciaDocumento(const std::string& titulo);
    // Ends the current job; an empty job leaves no document.
    void FimDocumento();
    std::vector<DocumentoImpresso>& documentos() { return documentos_; }
    DocumentoImpresso& atual();

    // Font.
    void Tamanho(int pontos) { fonte_.tamanho = pontos; }
    void Negrito(bool sim) { fonte_.negrito = sim; }
    void Familia(const std::string& nome) { fonte_.familia = nome; }
    const FonteImpressao& fonte() const { return fonte_; }

    double x = kMargemEsquerda;  // CurrentX, columns
    double y = 0;                // CurrentY, units
    double margem = kMargemEsquerda;  // where a line starts after it ends
    double largura() const { return largura_; }
    double altura() const { return altura_; }  // of a page, units

    // Prints at the current position and stays on the line.
    void Texto(std::string_view texto);
    // Prints and ends the line (down one line of the font, back to the margin).
    void Linha(std::string_view texto = {});
    void NovaLinha() { Linha(); }
    void ProximaLinha() { Desce(0.25); }
    void Desce(double unidades) {
        y += unidades;
        x = margem;
    }
    // Right-aligned text ending one column before the right edge, ending the line
    // (on the next line when the line's text reaches that far).
    void ImprimeADireita(std::string_view texto);
    // Right-aligned text ending `recuo` columns before the right edge, staying on the line.
    void TextoADireita(std::string_view texto, double recuo);
    // A rule at the current height, from `de` to one column before the right edge.
    void Regua(double de = kMargemEsquerda, double recuo = 1);
    // A line of a drawing between two points, independent of the current position.
    void Segmento(const SegmentoImpresso& s);
    void NovaPagina();
    int paginaAtual() const;

    // Wraps `texto` at `largura` characters, each line at `coluna`; the number of printed lines.
    int ImprimeTextoQuebrado(int largura, std::string_view texto, double coluna);

    // The user's cancel and the window's repaint.
    bool Cancelado();
    void ProcessaEventos();
    Interacao* ui() { return ui_; }

private:
    PaginaImpressa& pagina();
    Interacao* ui_;
    double largura_, altura_;
    FonteImpressao fonte_;
    bool aberto_ = false;
    bool cancelado_ = false;
    std::vector<DocumentoImpresso> documentos_;
};

// The lines ImprimeTextoQuebrado prints (the over-long-word warning ends them).
std::vector<std::string> QuebraTexto(std::string_view texto, int largura);

}  // namespace velt
