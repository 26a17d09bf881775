# Orca for the screen-reader test, loaded from the settings folder given with `orca -u`: no speech
# server, no braille and no sound, and every utterance written as a line `SPEECH OUTPUT: '...'` to
# the file named by ABITURIENT_ORCA_TRANSCRIPT, each one as soon as it is spoken.
import logging
import os

import orca.settings
import orca.speech

orca.settings.speechServerFactory = None
orca.settings.enableBraille = False
orca.settings.enableSound = False

_transcript = logging.FileHandler(os.environ["ABITURIENT_ORCA_TRANSCRIPT"], encoding="utf-8")
_transcript.setFormatter(logging.Formatter("%(message)s"))

if hasattr(orca.speech, "log"):
    # Orca 43 and its like log each utterance to their "speech" logger.
    logging.getLogger("speech").addHandler(_transcript)
else:
    # Later ones write it to their debug output alone: the utterances are taken where they are
    # spoken, before the speech server (none here) would be handed them.
    _log = logging.getLogger("abiturient.transcript")
    _log.setLevel(logging.INFO)
    _log.propagate = False
    _log.addHandler(_transcript)

    def _transcribe(name, text_of):
        speak = getattr(orca.speech, name)

        def spoken(*args, **kwargs):
            if not orca.settings.silenceSpeech:
                _log.info("SPEECH OUTPUT: '%s'", text_of(*args, **kwargs))
            return speak(*args, **kwargs)

        setattr(orca.speech, name, spoken)

    _transcribe("_speak", lambda text, *_, **__: text)
    _transcribe(
        "speak_key_event",
        lambda event, *_, **__: f"{event.get_key_name()} {event.get_locking_state_string()}".strip(),
    )
    _transcribe("speak_character", lambda character, *_, **__: character)
