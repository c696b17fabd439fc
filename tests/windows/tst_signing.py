"""The Windows packages signed with a certificate of a throwaway authority,
made here with openssl: the program and the installer verify against that
authority with osslsigncode, one changed byte breaks the signature, the
password shows in no output, and SHA256SUMS holds the packages' hashes. The
signed packages stay in OUTPUT for the signed installer's test.

Usage: tst_signing.py --cmake CMAKE --settings FILE --make-packages SCRIPT
       --output DIR [unittest options]
Exits 77 (skipped) when openssl or osslsigncode is missing."""

import hashlib
import os
import shutil
import subprocess
import unittest

from score_query.installation import PROGRAM
from score_query.test_driver import Skipped, parse_options, run_main, run_unittest

PASSWORD = "throwaway-4711"

arguments = None


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=300, **options)


def make_certificates(folder):
    """A certificate authority and a code-signing certificate it issued, as
    ca.pem and signer.p12 (with the password in password.txt)."""
    def openssl(*command):
        result = run("openssl", *command, cwd=folder)
        if result.returncode != 0:
            raise RuntimeError(f"openssl {' '.join(command)}: {result.stderr}")

    with open(os.path.join(folder, "signer.ext"), "w", encoding="ascii") as extensions:
        extensions.write("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=codeSigning\n")
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "30",
            "-subj", "/CN=Throwaway Test Authority", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", "signer.key", "-out", "signer.csr",
            "-subj", "/CN=Throwaway Examination Office")
    openssl("x509", "-req", "-in", "signer.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-out", "signer.pem", "-days", "30", "-extfile", "signer.ext")
    with open(os.path.join(folder, "password.txt"), "w", encoding="ascii") as password:
        password.write(PASSWORD)
    openssl("pkcs12", "-export", "-inkey", "signer.key", "-in", "signer.pem", "-certfile", "ca.pem",
            "-out", "signer.p12", "-passout", "file:password.txt")


def verify(path):
    return run("osslsigncode", "verify", "-CAfile", os.path.join(arguments.output, "ca.pem"), "-in", path)


class SignedPackages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(arguments.output, ignore_errors=True)
        os.makedirs(arguments.output)
        make_certificates(arguments.output)
        cls.portable = os.path.join(arguments.output, "portable", PROGRAM)
        cls.packages = os.path.join(arguments.output, "packages")
        environment = {**os.environ,
                       "SCORE_QUERY_SIGN_PKCS12": os.path.join(arguments.output, "signer.p12"),
                       "SCORE_QUERY_SIGN_PASSWORD_FILE": os.path.join(arguments.output, "password.txt")}
        cls.result = run(arguments.cmake, f"-DSETTINGS={arguments.settings}", f"-DPORTABLE_DIR={cls.portable}",
                         f"-DPACKAGES_DIR={cls.packages}", "-P", arguments.make_packages, env=environment)
        if cls.result.returncode != 0:
            raise AssertionError(f"the signed packages were not made:\n{cls.result.stdout}{cls.result.stderr}")
        cls.signed = {"program": os.path.join(cls.portable, f"{PROGRAM}.exe"),
                      "installer": os.path.join(cls.packages, f"{arguments.package_stem}-setup.exe")}

    def test_program_uninstaller_and_installer_are_reported_signed(self):
        output = self.result.stdout + self.result.stderr
        for name in (f"{PROGRAM}.exe", "uninstall.exe", f"{arguments.package_stem}-setup.exe"):
            self.assertIn(f"{name}: signed", output)
        self.assertNotIn(PASSWORD, output)

    def test_signed_files_verify_against_the_authority_with_sha256(self):
        for name, path in self.signed.items():
            with self.subTest(name):
                result = verify(path)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertIn("SHA256", result.stdout)

    def test_one_changed_byte_fails_verification(self):
        for name, path in self.signed.items():
            with self.subTest(name):
                changed = os.path.join(arguments.output, f"changed-{name}.exe")
                with open(path, "rb") as file:
                    data = bytearray(file.read())
                data[len(data) // 2] ^= 0x01
                with open(changed, "wb") as file:
                    file.write(data)
                result = verify(changed)
                self.assertNotEqual(result.returncode, 0, result.stdout)

    def test_sha256sums_hold_the_signed_packages(self):
        with open(os.path.join(self.packages, "SHA256SUMS"), encoding="ascii") as sums:
            lines = sums.read().splitlines()
        listed = dict(reversed(line.split("  ", 1)) for line in lines)
        self.assertEqual(set(listed), {f"{arguments.package_stem}-setup.exe", f"{arguments.package_stem}-windows-x64.zip"})
        for name, digest in listed.items():
            with open(os.path.join(self.packages, name), "rb") as package:
                self.assertEqual(hashlib.sha256(package.read()).hexdigest(), digest, name)


def main():
    global arguments
    arguments, unittest_argv = parse_options(
        required=("--cmake", "--settings", "--make-packages", "--output", "--package-stem"))
    missing = [tool for tool in ("openssl", "osslsigncode") if shutil.which(tool) is None]
    if missing:
        raise Skipped(f"{', '.join(missing)} not installed")
    return run_unittest(unittest_argv)


if __name__ == "__main__":
    run_main(main)
