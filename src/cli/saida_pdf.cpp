/*
 * Sends a print command's documents to a PDF file or to a system printer through velt2008-pdf.so,
 * which is opened with dlopen only when one of these functions runs. Without VELT_PDF, each one
 * stops the command. Every failure prints its text to standard error and throws FimDoPrograma.
 * ConcluiImpressao picks the destination and draws, then reports either the path or printer name,
 * or a JSON document with the caller's fields around the destination and page count.
 */
#include "saida_pdf.hpp"

#include "base/fim_programa.hpp"

#include <iostream>

#if VELT_PDF
#include "pdf/modulo_pdf.hpp"

#include <dlfcn.h>

#include <filesystem>
#endif

namespace velt::cli {

void DestinoImpressao::adiciona(CLI::App& cmd) {
    auto* arquivo = cmd.add_option("--pdf", pdf, "Arquivo PDF a gravar");
    cmd.add_option("--impressora", impressora, "Imprime na impressora do sistema com este nome (fila do CUPS)")
        ->excludes(arquivo);
}

void DestinoImpressao::confere() const {
    // Only the case where both are missing is checked here. Giving both is refused during parsing
    // by the excludes set in adiciona.
    if (pdf.empty() && impressora.empty()) throw ErroDeUso("Informe --pdf ARQUIVO ou --impressora NOME.");
}

namespace {

[[noreturn]] void falha(const std::string& erro) {
    std::cerr << erro << "\n";
    // The text is already on standard error, and main returns FimDoPrograma's code without
    // printing it again.
    throw FimDoPrograma(erro);
}

#if VELT_PDF
// The renderer's module, loaded once: beside the program (the build tree), or
// in the program's library folder of the installation.
void* moduloPdf() {
    // As a function-local static, the search runs on the first call only. If falha throws during
    // it, the static stays uninitialized and the next call searches again.
    static void* modulo = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        // On an error, ec is set and the path is empty, so both candidates become relative to the
        // current folder.
        const fs::path pasta = fs::read_symlink("/proc/self/exe", ec).parent_path();
        std::string erros;
        for (const fs::path& p : {pasta / kArquivoModuloPdf, pasta / ".." / VELT_MODULO_PDF_DIR / kArquivoModuloPdf}) {
            if (void* m = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL)) return m;
            // The dlerror text of each refused candidate is collected, so the final message tells
            // why both failed.
            if (const char* e = dlerror()) erros += std::string("\n") + e;
        }
        falha("Não foi possível carregar o módulo de impressão " + std::string(kArquivoModuloPdf) + "." + erros);
    }();
    return modulo;
}

template <class F>
F funcaoDoModulo(const char* nome) {
    // The exported function is cast to F, so F must match the signature declared in
    // modulo_pdf.hpp.
    if (void* f = dlsym(moduloPdf(), nome)) return reinterpret_cast<F>(f);
    falha("O módulo de impressão " + std::string(kArquivoModuloPdf) + " não tem " + nome + ".");
}

int contaPaginas(const std::vector<DocumentoImpresso>& documentos) {
    int paginas = 0;
    for (const auto& d : documentos) paginas += static_cast<int>(d.paginas.size());
    return paginas;
}
#endif

}  // namespace

int GravaPdfDaLinha(const std::vector<DocumentoImpresso>& documentos, const std::string& caminho) {
#if VELT_PDF
    funcaoDoModulo<GravaPdfModulo>(kGravaPdfModulo)(documentos, caminho);  // a failure is shown by the command's end
    return contaPaginas(documentos);
#else
    (void)documentos;
    (void)caminho;
    falha("Esta versão do VELT 2008 não grava PDF (construída sem Qt).");
#endif
}

int ImprimeDaLinha(const std::vector<DocumentoImpresso>& documentos, const std::string& impressora) {
#if VELT_PDF
    std::string erro;
    if (!funcaoDoModulo<ImprimeModulo>(kImprimeModulo)(documentos, impressora, erro)) falha(erro);
    return contaPaginas(documentos);
#else
    (void)documentos;
    (void)impressora;
    falha("Esta versão do VELT 2008 não imprime (construída sem Qt).");
#endif
}

int ConcluiImpressao(const OpcoesGlobais& g, const std::vector<DocumentoImpresso>& documentos,
                     const DestinoImpressao& destino, const Json& antes, const Json& depois) {
    // A printer name, when given, decides the destination; otherwise the --pdf path is used.
    const bool naImpressora = !destino.impressora.empty();
    const int paginas = naImpressora ? ImprimeDaLinha(documentos, destino.impressora)
                                     : GravaPdfDaLinha(documentos, destino.pdf);
    if (g.json) {
        Json d = antes;
        if (naImpressora) d["impressora"] = destino.impressora;
        else d["pdf"] = destino.pdf;
        d["paginas"] = paginas;
        // update overwrites keys of the same name, so a "paginas" key in `depois` would replace
        // the count. The key order is that of insertion: antes, the destination, paginas, then the
        // new keys of depois.
        d.update(depois);
        imprimeJson(d);
    } else {
        std::cout << (naImpressora ? destino.impressora : destino.pdf) << "\n";
    }
    return CodigoSaida::Concluido;
}

}  // namespace velt::cli
