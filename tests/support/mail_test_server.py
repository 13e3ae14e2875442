#!/usr/bin/python3
"""SMTP server of the mail tests, on 127.0.0.1 only.

Modes: starttls (STARTTLS required, AUTH only after it), smtps (implicit
TLS), plain (no TLS at all), silent (accepts connections and never answers).
Each message received is written to the output folder: the raw message, and
a summary (one "key<TAB>value" line each, line ends written as \\n) with the
envelope, the TLS version, the login used, the main headers, the decoded body
and the attachment saved beside it. The server writes its port to the port
file once it listens, and stops by itself after --duree seconds.
"""
import argparse
import email
import email.policy
import os
import socket
import ssl
import sys
import threading
import time
import warnings

warnings.simplefilter("ignore")

parser = argparse.ArgumentParser()
parser.add_argument("--mode", required=True, choices=["starttls", "smtps", "plain", "silent"])
parser.add_argument("--port-file", required=True)
parser.add_argument("--out", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--login")
parser.add_argument("--password")
parser.add_argument("--duree", type=float, default=60.0)
args = parser.parse_args()


def port_libre():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def annoncer(port):
    tmp = args.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(port))
    os.rename(tmp, args.port_file)


def ligne(cle, valeur):
    return cle + "\t" + str(valeur).replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n") + "\n"


if args.mode == "silent":
    serveur = socket.socket()
    serveur.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    serveur.bind(("127.0.0.1", 0))
    serveur.listen(5)
    annoncer(serveur.getsockname()[1])
    serveur.settimeout(0.5)
    gardes = []
    fin = time.time() + args.duree
    while time.time() < fin:
        try:
            c, _ = serveur.accept()
            gardes.append(c)
        except socket.timeout:
            pass
    sys.exit(0)

from aiosmtpd.controller import Controller  # noqa: E402
from aiosmtpd.smtp import AuthResult, LoginPassword  # noqa: E402

compteur = [0]
verrou = threading.Lock()
tentatives = []


def authentifier(server, session, envelope, mechanism, auth_data):
    if isinstance(auth_data, LoginPassword):
        login = auth_data.login.decode()
        tentatives.append(login)
        with open(os.path.join(args.out, "auth.txt"), "a") as f:
            f.write(login + "\n")
        ok = login == args.login and auth_data.password.decode() == args.password
        return AuthResult(success=ok, handled=False, auth_data=login)
    return AuthResult(success=False, handled=False)


def version_tls(session):
    info = session.ssl
    objet = None
    if isinstance(info, dict):
        objet = info.get("ssl_object")
    if objet is None and getattr(session, "_transport", None) is not None:
        objet = session._transport.get_extra_info("ssl_object")
    return objet.version() if objet is not None else ""


class Recepteur:
    async def handle_DATA(self, server, session, envelope):
        with verrou:
            compteur[0] += 1
            n = compteur[0]
        brut = envelope.original_content or envelope.content
        with open(os.path.join(args.out, "message-%d.eml" % n), "wb") as f:
            f.write(brut)
        msg = email.message_from_bytes(brut, policy=email.policy.default)
        lignes = [ligne("mail_from", envelope.mail_from)]
        for r in envelope.rcpt_tos:
            lignes.append(ligne("rcpt", r))
        tls = version_tls(session)
        if not tls and args.mode == "smtps":
            tls = "implicite"
        lignes.append(ligne("tls", tls))
        lignes.append(ligne("auth", session.auth_data
                            if isinstance(session.auth_data, str) else ""))
        for h in ["From", "Reply-To", "To", "Cc", "Bcc", "Subject", "Date", "Message-ID",
                  "Disposition-Notification-To"]:
            if h in msg:
                lignes.append(ligne(h, str(msg[h])))
        corps = msg.get_body(preferencelist=("plain",))
        texte = corps.get_content() if corps is not None else ""
        lignes.append(ligne("corps", texte.replace("\r\n", "\n")))
        for i, pj in enumerate(msg.iter_attachments()):
            chemin = os.path.join(args.out, "pj-%d-%d.bin" % (n, i))
            with open(chemin, "wb") as f:
                f.write(pj.get_content())
            lignes.append(ligne("pj_nom", pj.get_filename()))
            lignes.append(ligne("pj_type", pj.get_content_type()))
            lignes.append(ligne("pj_fichier", chemin))
        tmp = os.path.join(args.out, "resume-%d.tmp" % n)
        with open(tmp, "w") as f:
            f.writelines(lignes)
        os.rename(tmp, os.path.join(args.out, "resume-%d.txt" % n))
        return "250 OK"


contexte = None
if args.mode in ("starttls", "smtps"):
    contexte = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    contexte.load_cert_chain(args.cert, args.key)

port = port_libre()
options = dict(hostname="127.0.0.1", port=port)
if args.mode == "starttls":
    controleur = Controller(Recepteur(), tls_context=contexte, require_starttls=True,
                            auth_required=bool(args.login), auth_require_tls=True,
                            authenticator=authentifier, **options)
elif args.mode == "smtps":
    controleur = Controller(Recepteur(), ssl_context=contexte, authenticator=authentifier,
                            auth_require_tls=False, server_hostname="localhost", **options)
else:
    controleur = Controller(Recepteur(), authenticator=authentifier, auth_require_tls=True,
                            **options)
controleur.start()
annoncer(port)
time.sleep(args.duree)
controleur.stop()
