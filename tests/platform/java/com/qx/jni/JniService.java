package com.qx.jni;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The framework service class of a test platform side: it records every call with its
 * signature and arguments, answers what the test set, throws when asked to and sends messages
 * back from a Java thread of its own, as a real platform side does.
 */
public class JniService {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new ConcurrentHashMap<>();
    private static final Map<String, String[]> replies = new ConcurrentHashMap<>();
    private static volatile String throwOn = "";

    public JniService() {}

    /** Hands a message to the game; the bridge registers it. */
    public static native void sendMessage(String method, String text);

    // Test controls.
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
    public static void answer(String method, String value) { answers.put(method, value); }
    public static void throwOn(String method) { throwOn = method; }
    /** After the named method runs, the message is sent from a new thread. */
    public static void replyTo(String method, String message, String text) {
        replies.put(method, new String[] {message, text});
    }

    /** Records one call as "side name signature|argument|...". */
    public static void record(String side, String name, String signature, Object... arguments) {
        StringBuilder line = new StringBuilder(side + " " + name + signature);
        for (Object argument : arguments) line.append('|').append(argument);
        synchronized (JniService.class) {
            calls.add(line.toString());
        }
        if (throwOn.equals(name)) {
            throwOn = "";
            throw new IllegalStateException("asked to fail in " + name);
        }
        String[] reply = replies.remove(name);
        if (reply != null) {
            Thread sender = new Thread(() -> sendMessage(reply[0], reply[1]), "platform-reply");
            sender.start();
            try {
                sender.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
    }
    /** The answer the test set; "<null>" stands for Java's null. */
    public static String answerOf(String name, String fallback) {
        String value = answers.getOrDefault(name, fallback);
        return "<null>".equals(value) ? null : value;
    }

    private static void call(String name, String signature, Object... arguments) {
        record("framework", name, signature, arguments);
    }

    public static boolean IsDebug() {
        call("IsDebug", "()Z");
        return Boolean.parseBoolean(answerOf("IsDebug", "false"));
    }
    public static boolean isIphoneX() {
        call("isIphoneX", "()Z");
        return Boolean.parseBoolean(answerOf("isIphoneX", "false"));
    }
    public static String getChannel() {
        call("getChannel", "()Ljava/lang/String;");
        return answerOf("getChannel", "");
    }
    public static boolean checkAd(int kind, String placeId) {
        call("checkAd", "(ILjava/lang/String;)Z", kind, placeId);
        return Boolean.parseBoolean(answerOf("checkAd", "false"));
    }
    public static void showAd(int kind, String placeId, int x, int y) {
        call("showAd", "(ILjava/lang/String;II)V", kind, placeId, x, y);
    }
    public static void closeAd(int kind) { call("closeAd", "(I)V", kind); }
    public static boolean CheckConfigAd(String param) {
        call("CheckConfigAd", "(Ljava/lang/String;)Z", param);
        return Boolean.parseBoolean(answerOf("CheckConfigAd", "false"));
    }
    public static void ShowConfigAd(String param) { call("ShowConfigAd", "(Ljava/lang/String;)V", param); }
    public static void CloseConfigAd(String param) { call("CloseConfigAd", "(Ljava/lang/String;)V", param); }
    public static void toPay(int productId, int payType) { call("toPay", "(II)V", productId, payType); }
    public static void onEventCount(String name, String json) {
        call("onEventCount", "(Ljava/lang/String;Ljava/lang/String;)V", name, json);
    }
    public static void onTrack(String name, String json) {
        call("onTrack", "(Ljava/lang/String;Ljava/lang/String;)V", name, json);
    }
    public static void onTrackTimer(String name, String json) {
        call("onTrackTimer", "(Ljava/lang/String;Ljava/lang/String;)V", name, json);
    }
    public static void onEventUserProperty(String name, String text) {
        call("onEventUserProperty", "(Ljava/lang/String;Ljava/lang/String;)V", name, text);
    }
    public static void onUserProperty(String kind, String json) {
        call("onUserProperty", "(Ljava/lang/String;Ljava/lang/String;)V", kind, json);
    }
    public static void customMethod(String action, String text) {
        call("customMethod", "(Ljava/lang/String;Ljava/lang/String;)V", action, text);
    }
    public static String customMethodByString(String action, String text) {
        call("customMethodByString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", action, text);
        return answerOf("customMethodByString", "");
    }
    public static void logException(Throwable report) {
        StringBuilder trace = new StringBuilder();
        for (StackTraceElement frame : report.getStackTrace()) {
            if (trace.length() > 0) trace.append(';');
            trace.append(frame.getClassName()).append('.').append(frame.getMethodName()).append('@')
                .append(frame.getFileName()).append(':').append(frame.getLineNumber());
        }
        call("logException", "(Ljava/lang/Throwable;)V", report.getClass().getName(), report.getMessage(), trace);
    }
    public static void OnProcessAction(String status, String a, String b, String c, float score) {
        call("OnProcessAction", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;F)V",
             status, a, b, c, score);
    }
    public static void OnResourceAction(int type, String currency, float amount, String itemType, String itemId) {
        call("OnResourceAction", "(ILjava/lang/String;FLjava/lang/String;Ljava/lang/String;)V", type, currency,
             amount, itemType, itemId);
    }
}
