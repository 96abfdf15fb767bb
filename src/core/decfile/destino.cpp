/*
 * Decides where a declaration file is written. It builds the file name from the declaration
 * profile, finds the drives to offer from /proc/self/mounts, turns a drive and a name into a
 * folder and file path, and probes a folder's contents. Removable volumes are recognised only by a
 * mount point under /media/ or /run/media/. The program's own drive is the mount that is the
 * longest matching prefix of the program path, and it is always the last entry offered.
 */
#include "decfile/destino.hpp"

#include "base/arquivo_atomico.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"
#include "base/texto.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace velt {

std::string NomeArquivoDeclaracao(Banco& banco, const PerfilDeclaracao& perfil, const std::string& anoCalendario,
                                  const std::string& anoExercicio) {
    std::string nome(Apara(perfil.Nu_CNPJ.str()));
    nome += "-TRELMORA-2008-";
    // The calendar year is used when In_SituacaoDeclaracao is "0", and the exercise year for any
    // other value.
    nome += perfil.In_SituacaoDeclaracao == "0" ? anoCalendario : anoExercicio;
    nome += "-";
    nome += perfil.In_Retificadora == "0" ? "ORIGI-SIMPLES" : "RETIF-SIMPLES";
    // Any event other than "0" appends the trimmed name that banco.NomeSituacao gives for it.
    if (perfil.In_Evento == "0") nome += "-NORMAL";
    else nome += "-" + std::string(Apara(banco.NomeSituacao(perfil.In_Evento.str(), 2)));
    return Maiusculas(nome);
}

namespace {

// Mount points of the removable volumes (the old diskette drives).
std::vector<fs::path> volumesRemoviveis() {
    std::vector<fs::path> r;
    // Only the first two fields of each line, device and mount point, are used. A missing or
    // unreadable file gives no volumes.
    std::ifstream m("/proc/self/mounts");
    std::string linha;
    while (std::getline(m, linha)) {
        std::istringstream in(linha);
        std::string dispositivo, ponto;
        in >> dispositivo >> ponto;
        // Blanks in mount points are written as \040.
        for (size_t p; (p = ponto.find("\\040")) != std::string::npos;) ponto.replace(p, 4, " ");
        // rfind starting at position 0 serves as a prefix test.
        if (ponto.rfind("/media/", 0) == 0 || ponto.rfind("/run/media/", 0) == 0) r.emplace_back(ponto);
    }
    // Sorting makes the "A:" and "B:" labels follow path order rather than the order of the mount
    // table.
    std::sort(r.begin(), r.end());
    return r;
}

// The mount point that holds `p` (the longest prefix among the mounts).
fs::path pontoMontagem(const fs::path& p) {
    std::ifstream m("/proc/self/mounts");
    std::string linha, melhor = "/";
    // weakly_canonical resolves the existing part of the path, so the prefix test compares real
    // paths rather than relative or linked ones.
    const std::string alvo = fs::weakly_canonical(p).string();
    while (std::getline(m, linha)) {
        std::istringstream in(linha);
        std::string dispositivo, ponto;
        in >> dispositivo >> ponto;
        // A mount matches only at a path-component boundary: "/media/usb" matches "/media/usb/x"
        // but not "/media/usb2". "/" matches any path and is also the start value, so every path
        // gets at least the root.
        if (alvo.rfind(ponto, 0) == 0 && (alvo.size() == ponto.size() || alvo[ponto.size()] == '/' || ponto == "/") &&
            ponto.size() > melhor.size())
            melhor = ponto;
    }
    return melhor;
}

}  // namespace

Unidade UnidadePrograma(const fs::path& caminhoPrograma) {
    return {pontoMontagem(caminhoPrograma).string(), caminhoPrograma, true};
}

std::vector<Unidade> ListaUnidades(const fs::path& caminhoPrograma) {
    std::vector<Unidade> r;
    const fs::path proprio = pontoMontagem(caminhoPrograma);
    const char* rotulos[] = {"A:", "B:"};
    for (const fs::path& v : volumesRemoviveis()) {
        // There are only two labels, so the loop stops after two volumes. The program's own volume
        // is skipped because it is added separately as the last entry.
        if (r.size() == 2) break;
        if (v == proprio) continue;
        r.push_back({std::string(rotulos[r.size()]) + " " + v.string(), v, false});
    }
    r.push_back(UnidadePrograma(caminhoPrograma));
    return r;
}

DestinoArquivo MontaDestino(const Unidade& unidade, const fs::path& caminhoPrograma, const std::string& nome,
                            bool criaPastas) {
    DestinoArquivo d;
    d.naUnidadePrograma = unidade.programa;
    if (unidade.programa) {
        // Each declaration gets its own folder named like the file; ListaDeclaracoesGravadas later
        // scans these folders.
        d.pasta = caminhoPrograma / kPastaDeclaracoesGravadas / nome;
        if (criaPastas) {
            std::error_code ec;
            // A creation failure is not reported here. Probing the missing folder with
            // SondaDestino then returns an error number.
            fs::create_directories(d.pasta, ec);
        }
    } else {
        d.pasta = unidade.raiz;
    }
    d.arquivo = d.pasta / (nome + ".DEC");
    return d;
}

bool SobraPastaDeclaracao(const std::string& nome) { return EhSobraGravacao(nome, {".DEC", ".REC"}); }

void RemoveSobrasPastaDeclaracao(const fs::path& pasta) { RemoveSobrasGravacao(pasta, {".DEC", ".REC"}); }

ResultadoSonda SondaDestino(const fs::path& pasta) {
    ResultadoSonda r;
    RemoveSobrasPastaDeclaracao(pasta);
    std::error_code ec;
    fs::directory_iterator it(pasta, ec);
    if (ec) {
        // Error values below 2 are replaced by 71, so an error can never be read as 0 (empty) or 1
        // (has entries).
        r.resultado = ec.value() >= 2 ? ec.value() : 71;
        return r;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string nome = it->path().filename().string();
        if (!SobraPastaDeclaracao(nome)) r.entradas.push_back(std::move(nome));
    }
    if (ec) {
        r.resultado = ec.value() >= 2 ? ec.value() : 71;
        // An error part-way through discards the partial listing, so the caller gets either a
        // complete list or an error alone.
        r.entradas.clear();
        return r;
    }
    std::sort(r.entradas.begin(), r.entradas.end());
    r.quantidade = static_cast<int>(r.entradas.size());
    r.resultado = r.quantidade == 0 ? 0 : 1;
    return r;
}

}  // namespace velt
