/*
 * Keeps the record of deliveries as text lines of semicolon-separated fields. The file is read
 * leniently and rewritten whole through GravaArquivoAtomico. An exclusive flock on a separate lock
 * file guards it: TravaRegistro owns that descriptor for its lifetime, and callers take it with
 * RegistroEntregas::trava before le and grava, so two transmissions never interleave reading and
 * rewriting. File errors become user messages thrown as ErroRegistro.
 */
#include "registro_entregas.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "base/arquivo_atomico.hpp"
#include "base/texto.hpp"

namespace velt::transvia {

namespace fs = std::filesystem;

namespace {

std::string linhaDe(const Entrega& e) {
    // Field order is cnpj;ano;retificadora;data;hora;recibo;certificado, the order entregaDe reads
    // back.
    return e.cnpj + ';' + e.ano + ';' + e.retificadora + ';' + e.data + ';' + e.hora + ';' + e.recibo + ';' +
           (e.certificado ? '1' : '0') + '\n';
}

std::optional<Entrega> entregaDe(const std::string& linha) {
    std::vector<std::string> c;
    std::stringstream s(linha);
    for (std::string campo; std::getline(s, campo, ';');) c.push_back(campo);
    // Six-field lines, written before the certificate field existed, read as unsigned; a seventh
    // field counts only when it is exactly "1". A CNPJ that is not 14 digits, or a flag that is
    // not one character, drops the line.
    if ((c.size() != 6 && c.size() != 7) || c[0].size() != 14 || !SoDigitos(c[0]) || c[2].size() != 1)
        return std::nullopt;
    return Entrega{c[0], c[1], c[2][0], c[3], c[4], c[5], c.size() == 7 && c[6] == "1"};
}

}  // namespace

std::string DescreveErroArquivo(const std::error_code& ec) {
    switch (ec.value()) {
        case ENOSPC: case EDQUOT: case EFBIG: return "não há espaço suficiente no disco";
        case EACCES: case EPERM: case EROFS: return "não há permissão de gravação";
        case ENOENT: case ENOTDIR: return "a pasta não existe";
        default: return "erro " + std::to_string(ec.value()) + " do sistema";
    }
}

TravaRegistro::TravaRegistro(const fs::path& pasta, int esperaSegundos) {
    std::error_code ec;
    fs::create_directories(pasta, ec);
    errno = 0;
    fd_ = ::open((pasta / "entregas.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw ErroRegistro("o registro de entregas em " + pasta.string() + " não pôde ser aberto (" +
                           DescreveErroArquivo({errno, std::generic_category()}) + ")");
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(esperaSegundos);
    // Polls every 50 ms without blocking until the deadline: with the default 60 seconds that is
    // about 1200 tries before giving up with the in-progress message.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= limite) {
            ::close(fd_);
            fd_ = -1;
            throw ErroRegistro("outra transmissão está em andamento; aguarde o seu término e transmita de novo");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TravaRegistro::~TravaRegistro() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

TravaRegistro RegistroEntregas::trava(int esperaSegundos) const { return TravaRegistro(pasta_, esperaSegundos); }

std::vector<Entrega> RegistroEntregas::le() const {
    std::vector<Entrega> r;
    std::ifstream in(arquivo());
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (auto e = entregaDe(l)) r.push_back(*e);
    }
    return r;
}

void RegistroEntregas::grava(const std::vector<Entrega>& entregas) const {
    std::string texto;
    for (const auto& e : entregas) texto += linhaDe(e);
    std::error_code ec;
    GravaArquivoAtomico(arquivo(), texto, ec);
    if (ec)
        throw ErroRegistro("o registro de entregas em " + pasta_.string() + " não pôde ser gravado (" +
                           DescreveErroArquivo(ec) + ")");
}

std::optional<Entrega> OriginalEntre(const std::vector<Entrega>& entregas, const std::string& cnpj,
                                     const std::string& ano) {
    for (const auto& e : entregas)
        if (e.cnpj == cnpj && e.ano == ano && e.retificadora == '0') return e;
    return std::nullopt;
}

fs::path PastaDadosTransvia(const std::string& dadosConfigurados) {
    const std::string_view dados = Apara(dadosConfigurados);
    if (!dados.empty()) return fs::path(std::string(dados));
    // An empty XDG_DATA_HOME counts as unset; without HOME the result is relative to the working
    // directory, ./.local/share/transvia.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "transvia";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "transvia";
}

}  // namespace velt::transvia
